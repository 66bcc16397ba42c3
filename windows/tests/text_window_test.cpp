/*
 * Checks writing, reading, attribute changes and clearing inside a text window, where column 1,
 * row 1 is the window's top left corner, by looking at the cells of the full screen buffer.
 * SetWindow sets the bounds that the later calls in a test work within.
 */
#include "windows/text_window.h"

#include "window_test_console.h"

namespace kvx {
namespace {

using TextWindowTest = WindowTest;

TEST_F(TextWindowTest, PositionsAreRelativeAndWritesClipAtTheWindowEdge) {
  SetWindow(11, 6, 20, 8);
  EXPECT_EQ(con.CursorRow(), 6);
  EXPECT_EQ(con.CursorCol(), 11);
  WriteText(8, 2, "abcdef", 0x1F);  // columns 18 to 20 take "abc"
  EXPECT_EQ(con.Buffer().RowText(7, 18, 20), "abc");
  EXPECT_NE(con.Buffer().Get(7, 21).ch, 'd');
  EXPECT_EQ(ReadText(8, 2, 6), "abc");
  WriteText(1, 4, "x", 0x1F);  // below the window
  EXPECT_NE(con.Buffer().Get(9, 11).ch, 'x');
  ChangeAttr(9, 2, 5, 0x70);
  EXPECT_EQ(con.Buffer().Get(7, 19), (ScreenCell{'b', 0x70}));
  EXPECT_EQ(con.Buffer().Get(7, 20), (ScreenCell{'c', 0x70}));
  GotoXY(4, 3);
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(WhereY(), 3);
  SetWindow(30, 10, 20, 12);  // reversed: refused
  EXPECT_EQ(CurrentWindow(), (WindowRect{11, 6, 20, 8}));
}

TEST_F(TextWindowTest, EmbeddedSwitchesChangeTheAttribute) {
  const std::array<uint8_t, 4> set{0x07, 0x0F, 0x70, 0x1E};
  // The literal is split after each switch because a hex escape takes all the hex digits that
  // follow: "\x01b" would be one character. The second \x03 repeats the switch in force, so "f"
  // gets set[0].
  int cells = WriteSwitchedText(1, 1, "a\x01" "b\x01" "c\x02" "d\x03" "e\x03" "f", set);
  EXPECT_EQ(cells, 6);
  EXPECT_EQ(con.Buffer().RowText(1, 1, 6), "abcdef");
  const uint8_t want[] = {0x07, 0x0F, 0x07, 0x70, 0x1E, 0x07};  // the same switch again goes back to the first
  for (int i = 0; i < 6; ++i) EXPECT_EQ(con.Buffer().Get(1, i + 1).attr, want[i]) << i;
}

TEST_F(TextWindowTest, CentredLinesAndClearing) {
  SetWindow(11, 6, 20, 8);
  SetTextAttr(0x17);
  ClearWindow();
  GotoXY(1, 2);
  WriteCentered("abcd");
  EXPECT_EQ(con.Buffer().RowText(7, 11, 20), "   abcd   ");
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(WhereX(), 1);
  // The cursor is set before WriteText, which leaves it alone, so clearing starts at column 5 and
  // keeps four x's.
  GotoXY(5, 1);
  WriteText(1, 1, "xxxxxxxxxx", 0x17);
  ClearToEndOfLine();
  EXPECT_EQ(con.Buffer().RowText(6, 11, 21).substr(0, 10), "xxxx      ");
  EXPECT_NE(con.Buffer().Get(6, 21).attr, 0x17);
}

}  // namespace
}  // namespace kvx
