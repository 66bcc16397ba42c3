// The settings menu opened from the start screen, drawn as a box like the main menu. It
// performs the chosen item itself (there is no worksheet key loop to hand the code to) and
// then applies the display setting, which a dialog may have changed.
#pragma once
#include <cstdint>

namespace kvx {

void SettingsMenu();

// Colour off for B&W, on for COL; DEF follows what the terminal can show.
bool DisplayColourFor(uint8_t displayMode, bool terminalColour);
void ApplyDisplaySetting();

}  // namespace kvx
