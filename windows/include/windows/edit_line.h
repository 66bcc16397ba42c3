// The one-line editor behind every prompt. It edits a text in place at the cursor, in the
// text attribute, and gives back the text and the key that ended the edit.
//
// Keys: an allowed printable character is inserted (Insert state on; the last character
// drops off at the maximum) or overwrites; the cursor advances but never past the maximum.
// Backspace, Del, Left, Right, Home, End edit and move; Ins only refreshes the cursor shape;
// Enter, Down and F1..F10 end the edit; Up ends it with the text replaced by NUL and "H"
// (the Up key's codes); Esc and the right button end it with an empty text. A left click on
// the line left of the cursor moves the cursor there.
//
// Calculator mode (the text passed in begins with "+-*/"): the edit starts with what follows
// those four characters (digits already typed, the cursor after them) and also ends after
// "%" (terminator "="), after "*", "+", "-", "/", "=", "X", "^" or "x" (kept in the text
// and also the terminator), and on M, R or T in either case, which become the whole text
// in upper case with "=" as terminator; Enter ends it with "=". A full line takes no more
// digits (an adding machine never drops a digit already keyed), but still its terminator;
// the cursor keys, Del, Up and Down do nothing there.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"

namespace kvx {

inline constexpr std::string_view kCalculatorModeText = "+-*/";

struct EditResult {
  std::string text;
  // The key that ended the edit. In calculator mode its character is the terminator and
  // its scan code 0.
  KeyCode end;
};

// allowed: the printable characters accepted; empty accepts every printable character.
// mouse: clicks are read (the right button ends the edit as Esc).
EditResult EditLine(std::string_view text, int maxLength, std::string_view allowed, bool mouse);

}  // namespace kvx
