// Keys with the mouse as arrow keys, for the settings dialogs: moving the mouse to another
// row or column gives Down, Up, Right or Left (rows compared first) and pauses 80 ms; a
// left click gives Enter without a scan code (kClickEnter), so that a dialog can tell it
// from the Enter key, and the right button Esc. Without a mouse a key is read.
#pragma once
#include "console/key.h"

namespace kvx {

inline constexpr KeyCode kClickEnter{13, 0};

KeyCode ReadKeyWithMouseArrows();

}  // namespace kvx
