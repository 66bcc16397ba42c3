// The one-line summary of the conventions in force that stands at the bottom of each
// worksheet screen (row 25, reverse video), so the user always sees how a result was
// reached: basis, compounding, century-dividing year and the screen's own options.
#pragma once
#include <string>

#include "worksheet/catalogue.h"

namespace kvx {

// The summary's text for a screen (without the padding to 80 columns).
std::string SettingsLineText(ScreenKind screen);
// Clears row 25 in reverse video and writes the summary; nothing for no screen or while
// screen output is suppressed. The cursor stays where it was.
void SettingsLine(ScreenKind screen);

}  // namespace kvx
