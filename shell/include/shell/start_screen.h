// The start screen: the program's two notice lines under the main menu in its framed box.
// It answers the screen to run (1..6), 125 when an example was loaded (its screen is
// painted already), 254 to unload a pop-up or 255 to quit. Help, the script chooser, the
// settings menu, Esc and the right button come back to the menu.
#pragma once
#include <cstdint>

#include "console/key.h"

namespace kvx {

// The screen a main-menu code opens (Alt-P .. Alt-R, and Alt-N, which has no item), or 0.
int ScreenForMainMenuCode(KeyCode code);

int StartScreen();

}  // namespace kvx
