/*
 * Checks frames, dialog windows and prompt boxes by the cells they leave in the console's buffer,
 * addressed by screen row and column from 1. Boxes are opened through the window stack and closed
 * again within the same test, and two of the tests compare the whole image before and after to
 * show that nothing of the box remains.
 */
#include "windows/dialog_window.h"

#include "window_test_console.h"
#include "windows/frame_draw.h"
#include "windows/prompt_box.h"

namespace kvx {
namespace {

using BoxTest = WindowTest;

TEST_F(BoxTest, FrameIsOneCellOutsideTheWindow) {
  // Columns 10 to 13 and rows 5 to 6 put the frame on columns 9 to 14 and rows 4 to 7.
  SetWindow(10, 5, 13, 6);
  DrawFrame(0x1F);
  const std::string rows[] = {
      "\xDA\xC4\xC4\xC4\xC4\xBF",
      "\xB3    \xB3",
      "\xB3    \xB3",
      "\xC0\xC4\xC4\xC4\xC4\xD9",
  };
  for (int i = 0; i < 4; ++i) {
    std::string got = con.Buffer().RowText(4 + i, 9, 14);
    // The four inside cells may hold anything, so blanks stand in for them and only the side bars
    // are compared.
    if (i == 1 || i == 2) got = got.substr(0, 1) + "    " + got.substr(5);
    EXPECT_EQ(got, rows[i]) << "row " << 4 + i;
  }
  EXPECT_EQ(con.Buffer().Get(4, 9).attr, 0x1F);
  EXPECT_EQ(con.Buffer().Get(7, 14).attr, 0x1F);
  EXPECT_NE(con.Buffer().Get(5, 10).attr, 0x1F);  // the inside is not touched
}

TEST_F(BoxTest, FrameAtTheScreenEdgeIsClipped) {
  // The window fills the screen, so each frame cell would fall on row 0 or 26 or on column 0 or
  // 81.
  SetWindow(1, 1, 80, 25);
  auto before = con.Buffer().Image();
  DrawFrame(0x1F);
  EXPECT_EQ(con.Buffer().Image(), before);
}

TEST_F(BoxTest, DialogWindowLayout) {
  auto before = con.Buffer().Image();
  // Two cells out from 22, 5 and 59, 8 puts the frame's corners at column 20, row 3 and column 61,
  // row 10.
  ASSERT_TRUE(DialogWindow(22, 5, 59, 8, 0x1E, "Title", "\x18\x19\xF9Move"));
  EXPECT_EQ(WindowLevel(), 1);
  EXPECT_EQ(CurrentWindow(), (WindowRect{22, 5, 59, 8}));
  // frame on the level's edge, two cells out, with a blank cell between it and the inside
  EXPECT_EQ(con.Buffer().Get(3, 20).ch, kFrameTopLeft);
  EXPECT_EQ(con.Buffer().Get(10, 61).ch, kFrameBottomRight);
  EXPECT_EQ(con.Buffer().Get(6, 20).ch, kFrameVertical);
  EXPECT_EQ(con.Buffer().Get(4, 21), (ScreenCell{' ', 0x1E}));
  EXPECT_EQ(con.Buffer().Get(6, 40), (ScreenCell{' ', 0x1E}));
  EXPECT_EQ(con.Buffer().RowText(3, 20, 28), "\xDA\xC4Title\xC4\xC4");
  // The title has its own attribute in columns 22 to 26; column 27 is frame line again.
  EXPECT_EQ(con.Buffer().Get(3, 22).attr, 0x7F);
  EXPECT_EQ(con.Buffer().Get(3, 27).attr, 0x1E);
  EXPECT_EQ(con.Buffer().RowText(25, 1, 10), "  \x18\x19\xF9Move ");
  EXPECT_EQ(con.Buffer().Get(25, 1).attr, 0x7E);
  // The cell just above the frame must be untouched. The image has two bytes per cell, character
  // then attribute, so row 2, column 20 starts at 2 * (80 + 19) = 198.
  EXPECT_EQ(con.Buffer().Get(2, 20), (ScreenCell{before[2 * (80 + 19)], before[2 * (80 + 19) + 1]}));
  ASSERT_TRUE(CloseWindow());
  // The comparison covers row 25 as well, so the status text has to go together with the box.
  EXPECT_EQ(con.Buffer().Image(), before);
}

TEST_F(BoxTest, PromptBoxAttributesAndTextWindow) {
  struct Case {
    bool color;
    uint8_t frame, text, wantFrame, wantText;
  };
  const Case cases[] = {
      {true, 0x1F, 14, 0x1F, 0x30},  // yellow on black becomes black on cyan in colour
      {true, 14, 0x17, 0x30, 0x17},
      {false, 0x1F, 14, 0x70, 0x70},
  };
  for (const Case& c : cases) {
    SetColorDisplay(c.color);
    auto before = con.Buffer().Image();
    ASSERT_TRUE(PromptBox(29, 12, 51, 13, c.frame, c.text));
    EXPECT_EQ(con.Buffer().Get(11, 28), (ScreenCell{kFrameTopLeft, c.wantFrame}));
    EXPECT_EQ(con.Buffer().Get(14, 52), (ScreenCell{kFrameBottomRight, c.wantFrame}));
    EXPECT_EQ(con.Buffer().Get(12, 29), (ScreenCell{' ', c.wantText}));
    EXPECT_EQ(TextAttr(), c.wantText);
    // The text window keeps the box's left, top and right sides but runs on to row 25, past the
    // box's last row 13.
    EXPECT_EQ(CurrentWindow(), (WindowRect{29, 12, 51, 25}));
    EXPECT_EQ(con.CursorRow(), 12);
    EXPECT_EQ(con.CursorCol(), 29);
    ASSERT_TRUE(CloseWindow());
    EXPECT_EQ(con.Buffer().Image(), before);
  }
}

TEST_F(BoxTest, BoxesAtTheLeftEdgeStillOpenAWindow) {
  ASSERT_TRUE(PromptBox(1, 1, 10, 2, 0x1F, 0x17));
  EXPECT_EQ(con.Buffer().Get(1, 1), (ScreenCell{' ', 0x17}));
  ASSERT_TRUE(CloseWindow());
  ASSERT_TRUE(DialogWindow(2, 2, 10, 4, 0x17, "T", ""));  // the frame falls off the screen
  // The frame would start at row 0, column 0, but the blank ring inside it still reaches the first
  // screen cell.
  EXPECT_EQ(con.Buffer().Get(1, 1), (ScreenCell{' ', 0x17}));
  EXPECT_EQ(CurrentWindow(), (WindowRect{2, 2, 10, 4}));
  ASSERT_TRUE(CloseWindow());
  // Starting at 3, 3 is just enough for the frame's upper left corner to land on row 1, column 1.
  ASSERT_TRUE(DialogWindow(3, 3, 10, 4, 0x17, "T", ""));
  EXPECT_EQ(con.Buffer().Get(1, 1).ch, kFrameTopLeft);
  EXPECT_EQ(con.Buffer().Get(1, 3).ch, 'T');
  ASSERT_TRUE(CloseWindow());
}

}  // namespace
}  // namespace kvx
