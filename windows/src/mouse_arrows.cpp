/*
 * Waits for a key and lets the mouse stand in for it: moving the pointer gives an arrow key, a
 * left press kClickEnter and a right press Esc. Motion reports are switched on for the wait and
 * off again after it.
 */
#include "windows/mouse_arrows.h"

#include <chrono>
#include <thread>

#include "console/console.h"
#include "windows/key_codes.h"

namespace kvx {

KeyCode ReadKeyWithMouseArrows() {
  Console& con = TheConsole();
  if (!con.MousePresent()) return NextKeyOrPress().key;
  con.Flush();
  // A terminal tells the pointer's place only with its events: the first one seen while
  // waiting is where the mouse stands.
  bool known = false;
  int row = 0, col = 0;
  con.SetMouseMotion(true);
  KeyCode key = kNoKey;
  for (;;) {
    InputEvent e = con.ReadEvent();
    if (e.kind == InputEvent::Kind::kKey) {
      key = e.key;
      break;
    }
    if (e.kind != InputEvent::Kind::kMouse) continue;
    const MouseEvent& m = e.mouse;
    if (m.pressed && !m.motion) {
      if (m.button == MouseButton::kLeft) key = kClickEnter;
      else if (m.button == MouseButton::kRight) key = kKeyEsc;
      else continue;
      break;
    }
    if (!known) {
      known = true;
      row = m.row, col = m.col;
      continue;
    }
    if (m.row == row && m.col == col) continue;
    // A row change wins over a column change: from row 10, column 20 to row 11, column 25 gives
    // Down.
    key = m.row > row ? kKeyDown : m.row < row ? kKeyUp : m.col > col ? kKeyRight : kKeyLeft;
    // The pause holds a steady movement to about 12 arrows a second at most.
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    break;
  }
  con.SetMouseMotion(false);
  return key;
}

}  // namespace kvx
