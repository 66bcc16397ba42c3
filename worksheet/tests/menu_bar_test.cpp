#include "worksheet/menu_bar.h"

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

}  // namespace
}  // namespace kvx
