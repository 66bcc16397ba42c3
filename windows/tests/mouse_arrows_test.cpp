/*
 * Feeds mouse reports, clicks and keys to ReadKeyWithMouseArrows through the headless console and
 * checks the key code each call returns. Events are queued first and read afterwards, so a call
 * finds its input waiting.
 */
#include "windows/mouse_arrows.h"

#include "window_test_console.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

using MouseArrowsTest = WindowTest;

void Motion(WindowTestConsole& c, int row, int col) {
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.mouse = {row, col, MouseButton::kNone, false, true};
  c.PushEvent(e);
}

TEST_F(MouseArrowsTest, MovesBecomeArrowsRowsFirst) {
  struct Case {
    int row, col;
    KeyCode want;
  };
  const Case cases[] = {
      {11, 20, kKeyDown}, {9, 20, kKeyUp}, {10, 21, kKeyRight}, {10, 19, kKeyLeft},
      {11, 25, kKeyDown},  // row and column both changed: the row wins
  };
  for (const Case& c : cases) {
    // The first report in a call sets the starting cell: the case before left the pointer at, say,
    // 11,20, yet coming back to 10,20 must give no arrow.
    Motion(con, 10, 20);
    Motion(con, 10, 20);  // no move yet
    Motion(con, c.row, c.col);
    EXPECT_EQ(ReadKeyWithMouseArrows(), c.want) << c.row << "," << c.col;
    EXPECT_EQ(con.PendingEvents(), 0u);
  }
}

TEST_F(MouseArrowsTest, ButtonsAndKeys) {
  con.PushMouse(3, 3, true);
  EXPECT_EQ(ReadKeyWithMouseArrows(), kClickEnter);
  con.PushMouse(3, 3, true, MouseButton::kRight);
  EXPECT_EQ(ReadKeyWithMouseArrows(), kKeyEsc);
  con.PushChar('a');
  EXPECT_EQ(ReadKeyWithMouseArrows(), (KeyCode{'a', 30}));
  con.SetMouse(false);
  con.PushExtended(scan::kDown);
  EXPECT_EQ(ReadKeyWithMouseArrows(), kKeyDown);
}

}  // namespace
}  // namespace kvx
