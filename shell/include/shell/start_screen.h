// The start screen: the main menu in a framed box over the program's notice lines. It
// answers the screen to run (1..6), or quit (255) / unload (254).
#pragma once

namespace kvx {

// The main menu's key answers mapped to what the screen loop does with them: a screen
// kind, 255 quit, 254 unload, or 0 when the key is not an answer (the menu stays).
int StartScreenAnswer(unsigned char ch, unsigned char scan, unsigned char shift);

int StartScreen();

}  // namespace kvx
