#include "windows/menu_bar.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(MenuBar, TitlesStandAtTheirColumnsInTheirAttributes) {
  CellBuffer screen;
  DrawMenuBar(screen, true);
  const std::array<int, kBarMenus> expected = {3, 6, 12, 18, 28, 37, 43};
  EXPECT_EQ(MenuBarColumns(), expected);
  EXPECT_EQ(screen.RowText(1, 1, 56), "  \xF0  File  Edit  Settings  Windows  Calc  Help/Examples ");
  EXPECT_EQ(screen.Get(1, 6).attr, 0x7E);   // the F of File
  EXPECT_EQ(screen.Get(1, 7).attr, 0x70);   // the rest, black foreground
  EXPECT_EQ(screen.Get(1, 80).attr, 0x7E);  // the rest of the row
  EXPECT_EQ(screen.Get(1, 55).ch, 's');     // Help/Examples ends in column 55

  DrawMenuBar(screen, false);
  EXPECT_EQ(screen.Get(1, 6).attr, 0x70);
  EXPECT_EQ(screen.Get(1, 7).attr, 0x70);
}

// Column 1 and 2 lie left of every title, yet open the first menu; from column 56 on
// (past "Help/Examples") a press opens Windows.
TEST(MenuBar, PressColumnChoosesTheMenu) {
  struct Case { int col; int menu; };
  const Case cases[] = {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, 1}, {17, 2}, {18, 3}, {27, 3},
                        {28, 4}, {37, 5}, {42, 5}, {43, 6}, {55, 6}, {56, 4}, {60, 4}, {80, 4}};
  for (const Case& c : cases) EXPECT_EQ(MenuUnderPointer(c.col), c.menu) << "column " << c.col;
}

TEST(MenuBar, OpenTitleTakesTheOpenLook) {
  CellBuffer screen;
  DrawMenuBar(screen, true);
  DrawOpenTitle(screen, 1, true);
  EXPECT_EQ(screen.Get(1, 6).attr, 0x3E);  // F
  EXPECT_EQ(screen.Get(1, 9).attr, 0x30);  // e
  EXPECT_EQ(screen.Get(1, 10).attr, 0x7E);  // the blank after the title keeps the bar look
  DrawMenuBar(screen, false);
  DrawOpenTitle(screen, 6, false);
  EXPECT_EQ(screen.Get(1, 43).attr, 0x0F);
  EXPECT_EQ(screen.Get(1, 55).attr, 0x0F);
  EXPECT_EQ(screen.RowText(1, 43, 55), "Help/Examples");
}

}  // namespace
}  // namespace kvx
