// The worksheet a Ctrl-Z cleared. The clear acts at once, without a question, so what it
// removed is kept aside until the next data change anywhere (or a load): until then the
// user can bring it back whole, lines, scroll offsets, layout and unsaved state.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr const char* kScreenClearedText = "Screen cleared - Alt-Backspace brings it back.";

// Clears the screen's data as Ctrl-Z does (ClearScreenData), keeping them first.
void ClearScreenKeepingIt(ScreenKind screen);
// True when the data of `screen` cleared last can still come back.
bool ClearedScreenKept(ScreenKind screen);
// Puts the kept data back; false (nothing changes) when none are kept for `screen`. The
// caller repaints.
bool RestoreClearedScreen(ScreenKind screen);
// Drops what is kept (a load brought other data).
void ForgetClearedScreen();

}  // namespace kvx
