/*
 * Builds key codes from letters and waits for the next key or button press.
 */
#include "windows/key_codes.h"

#include <cctype>

#include "console/console.h"
#include "console/headless_console.h"

namespace kvx {

namespace {
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

KeyCode CtrlLetter(char letter) {
  char u = Upper(letter);
  // Ctrl codes count from A = 1, so c gives 67 - 65 + 1 = 3; the argument must be a letter.
  return KeyCode{static_cast<uint8_t>(u - 'A' + 1), ScanCodeForChar(u)};
}

KeyCode AltLetter(char letter) { return KeyCode{0, ScanCodeForChar(Upper(letter))}; }

KeyCode LetterKey(char letter) {
  char u = Upper(letter);
  return KeyCode{static_cast<uint8_t>(u), ScanCodeForChar(u)};
}

bool IsFunctionKey(KeyCode k) { return k.ch == 0 && k.scan >= scan::kF1 && k.scan <= scan::kF10; }

// Releases, pointer motion and presses without a button are read and dropped, so callers need to
// tell only two kinds of event apart.
InputEvent NextKeyOrPress() {
  Console& con = TheConsole();
  con.Flush();
  for (;;) {
    InputEvent e = con.ReadEvent();
    if (e.kind == InputEvent::Kind::kKey) return e;
    if (e.kind == InputEvent::Kind::kMouse && e.mouse.pressed && !e.mouse.motion &&
        e.mouse.button != MouseButton::kNone)
      return e;
  }
}

}  // namespace kvx
