// The DOS key codes the windows and prompts return and compare, and the wait for the next
// key or mouse press that every one of them uses.
#pragma once
#include "console/key.h"

namespace kvx {

inline constexpr KeyCode kNoKey{0, 0};
inline constexpr KeyCode kKeyEsc{27, scan::kEsc};
inline constexpr KeyCode kKeyEnter{13, scan::kEnter};
inline constexpr KeyCode kKeyBackspace{8, scan::kBackspace};
inline constexpr KeyCode kKeyUp{0, scan::kUp};
inline constexpr KeyCode kKeyDown{0, scan::kDown};
inline constexpr KeyCode kKeyLeft{0, scan::kLeft};
inline constexpr KeyCode kKeyRight{0, scan::kRight};
inline constexpr KeyCode kKeyPgUp{0, scan::kPgUp};
inline constexpr KeyCode kKeyPgDn{0, scan::kPgDn};
inline constexpr KeyCode kKeyEnd{0, scan::kEnd};

// F1..F10 (n 1 to 10).
constexpr KeyCode FunctionKey(int n) { return KeyCode{0, static_cast<uint8_t>(scan::kF1 + n - 1)}; }
// Ctrl with a letter A..Z (either case): the control character and the letter's scan code.
KeyCode CtrlLetter(char letter);
// Alt with a letter A..Z: an extended key with the letter's scan code.
KeyCode AltLetter(char letter);
// A plain upper-case letter A..Z with its scan code.
KeyCode LetterKey(char letter);

bool IsFunctionKey(KeyCode k);  // F1..F10

// Flushes the screen, then reads events until a key or a mouse button press; releases,
// motion and resizes are passed over.
InputEvent NextKeyOrPress();

}  // namespace kvx
