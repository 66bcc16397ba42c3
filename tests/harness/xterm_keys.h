// The bytes an xterm sends for the keys the terminal tests press.
#pragma once

namespace kvx::xterm {

// Also begins the longer sequences below, so let the program settle before sending another key.
inline constexpr const char* kEsc = "\x1b";
// The 2 is 1 plus the Shift bit (1); Ctrl (4) gives 5.
inline constexpr const char* kShiftF1 = "\x1b[1;2P";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kShiftTab = "\x1b[Z";
inline constexpr const char* kDel = "\x1b[3~";
inline constexpr const char* kPgDn = "\x1b[6~";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kCtrlRight = "\x1b[1;5C";
// Ctrl keeps T's low five bits: 0x54 & 0x1F = 0x14.
inline constexpr const char* kCtrlT = "\x14";
// Split because a hex escape would swallow the a as another digit.
inline constexpr const char* kAltA = "\x1b" "a";
inline constexpr const char* kAltI = "\x1b" "i";
inline constexpr const char* kAltM = "\x1b" "m";
inline constexpr const char* kAltN = "\x1b" "n";
inline constexpr const char* kAltP = "\x1b" "p";
inline constexpr const char* kAltR = "\x1b" "r";
inline constexpr const char* kAltX = "\x1b" "x";

}  // namespace kvx::xterm
