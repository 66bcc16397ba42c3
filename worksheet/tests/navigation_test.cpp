// The cursor's way between columns and blocks, block by block, on the amortization screen
// (with and without its extended options) and the present value screen (with and without
// variable rates), plus the scrolling chronological block.
#include "worksheet/navigation.h"

#include <gtest/gtest.h>

#include "worksheet/cell_store.h"

namespace kvx {
namespace {

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLayout();
    ResetCellStore();
  }
  void TearDown() override { ResetLayout(); }
  static int First(BlockId b) { return BlockInfo(b).topRow + 1; }
  static NavPlace At(BlockId b, ColumnId c) { return {b, c, First(b)}; }
  static NavPlace LastOf(BlockId b) { return {b, BlockInfo(b).lastColumn, First(b)}; }
  static NavPlace FirstOf(BlockId b) { return At(b, BlockInfo(b).firstColumn); }
};

struct EdgeCase {
  ScreenKind screen;
  bool variant;
  BlockId from;
  BlockId next;  // block entered by Tab past the last column
  BlockId prev;  // block entered by Shift-Tab before the first column
};

// Each block's neighbours to the right and left, the block itself where its line wraps.
TEST_F(NavigationTest, TabAndShiftTabAcrossEveryBlock) {
  const EdgeCase cases[] = {
      {kPVL, false, 1, 2, 2}, {kPVL, false, 2, 1, 1}, {kPVL, false, 3, 3, 3},
      {kPVL, true, 1, 2, 2},  {kPVL, true, 2, 1, 1},  {kPVL, true, 3, 4, 4}, {kPVL, true, 4, 4, 3},
      {kAMZ, false, 8, 8, 8}, {kAMZ, false, 9, 9, 9},
      {kAMZ, true, 8, 8, 8},  {kAMZ, true, 9, 15, 15}, {kAMZ, true, 11, 12, 11},
      {kAMZ, true, 12, 12, 11}, {kAMZ, true, 13, 14, 9}, {kAMZ, true, 14, 15, 13},
      {kAMZ, true, 15, 9, 14},
      {kINV, false, 16, 17, 16}, {kINV, false, 17, 17, 16}, {kINV, false, 18, 19, 18},
      {kINV, false, 19, 19, 18}, {kINV, false, 20, 20, 20},
      {kRBT, false, 23, 23, 23}, {kRBT, false, 24, 24, 24},
      {kCHR, false, 7, 7, 7}, {kMTG, false, 5, 5, 5},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << int(c.screen) << " variant " << c.variant
                                    << " block " << c.from);
    SetVariant(c.screen, c.variant);
    const NavPlace next = NextColumn(c.screen, LastOf(c.from));
    EXPECT_EQ(next.block, c.next);
    EXPECT_EQ(next.column, BlockInfo(c.next).firstColumn);
    const NavPlace prev = PreviousColumn(c.screen, FirstOf(c.from));
    EXPECT_EQ(prev.block, c.prev);
    EXPECT_EQ(prev.column, BlockInfo(c.prev).lastColumn);
    // Inside a block the cursor just steps.
    const NavPlace inner = NextColumn(c.screen, FirstOf(c.from));
    if (BlockInfo(c.from).lastColumn > BlockInfo(c.from).firstColumn) {
      EXPECT_EQ(inner, (NavPlace{c.from, BlockInfo(c.from).firstColumn + 1, First(c.from)}));
    }
  }
}

TEST_F(NavigationTest, AdditionalPaymentsBlockLeavesToTheTermsLine) {
  SetExtendedOptions(true);
  EXPECT_EQ(NextColumn(kAMZ, LastOf(10)), At(8, 58));
  EXPECT_EQ(PreviousColumn(kAMZ, FirstOf(10)), At(8, 52));
}

struct VerticalCase {
  ScreenKind screen;
  bool variant;
  NavPlace from;  // row 0: the block's first row
  NavPlace up;
  NavPlace down;
};

TEST_F(NavigationTest, UpAndDownFromTheEdgesOfEveryBlock) {
  auto row = [](BlockId b) { return BlockInfo(b).topRow + 1; };
  auto bottom = [](BlockId b) { return BlockInfo(b).bottomRow; };
  // With no lines in the scrolling blocks every first row is also the last usable one.
  const VerticalCase cases[] = {
      // Amortization without options: the terms line and the payoff check wrap into each other.
      {kAMZ, false, {8, 53, 0}, {9, 60, 0}, {9, 60, 0}},
      {kAMZ, false, {9, 61, 0}, {8, 50, 0}, {9, 61, row(9)}},
      // With options: the terms line goes down into the additional payments 11 columns on.
      {kAMZ, true, {8, 50, 0}, {9, 60, 0}, {10, 64, 0}},
      {kAMZ, true, {8, 55, 0}, {9, 60, 0}, {10, 66, 0}},
      {kAMZ, true, {8, 59, 0}, {9, 60, 0}, {10, 68, 0}},
      {kAMZ, true, {10, 66, 0}, {8, 55, 0}, {10, 66, row(10) + 1}},
      {kAMZ, true, {10, 66, 8}, {10, 66, 7}, {11, 69, 0}},
      {kAMZ, true, {11, 70, 0}, {8, 50, 0}, {13, 77, 0}},
      {kAMZ, true, {12, 72, 0}, {11, 69, 0}, {13, 77, 0}},
      {kAMZ, true, {13, 77, 0}, {12, 71, 0}, {8, 50, 0}},
      {kAMZ, true, {14, 78, 0}, {13, 77, 0}, {8, 50, 0}},
      {kAMZ, true, {15, 79, 0}, {15, 79, bottom(15)}, {15, 79, 0}},
      {kAMZ, true, {9, 60, 0}, {12, 71, 0}, {9, 60, 0}},
      // Present value: the payment blocks go down to the value lines, which wrap.
      {kPVL, false, {1, 2, 0}, {1, 2, bottom(1)}, {3, 10, 0}},
      {kPVL, false, {2, 7, 0}, {2, 7, bottom(2)}, {3, 10, 0}},
      {kPVL, false, {3, 12, 0}, {2, 4, 0}, {3, 12, row(3) + 1}},
      {kPVL, false, {3, 12, 22}, {3, 12, 21}, {3, 12, 0}},
      {kPVL, true, {3, 11, 0}, {2, 4, 0}, {3, 11, 0}},
      {kPVL, true, {4, 16, 0}, {2, 4, 0}, {4, 16, 0}},
      // Investment quadrants and the arbitrary loan.
      {kINV, false, {16, 82, 0}, {16, 82, bottom(16)}, {18, 91, 0}},
      {kINV, false, {19, 95, 0}, {17, 84, 0}, {20, 101, 0}},
      {kINV, false, {20, 102, 0}, {18, 91, 0}, {20, 102, 0}},
      {kRBT, false, {23, 106, 0}, {23, 106, bottom(23)}, {24, 111, 0}},
      {kRBT, false, {24, 112, 0}, {23, 105, 0}, {24, 112, 0}},
  };
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << int(c.screen) << " variant " << c.variant
                                    << " block " << c.from.block << " col " << c.from.column);
    SetVariant(c.screen, c.variant);
    auto fix = [&](NavPlace p) {
      if (p.row == 0) p.row = row(p.block);
      return p;
    };
    const NavPlace from = fix(c.from);
    const BlockExtent fixedLines{BlockInfo(from.block).scrolls ? 0 : BlockInfo(from.block).rows, 0};
    const NavResult up = UpFrom(c.screen, from, fixedLines);
    EXPECT_EQ(up.action, NavAction::kMove);
    EXPECT_EQ(up.to, fix(c.up));
    const NavResult down = DownFrom(c.screen, from, fixedLines);
    EXPECT_EQ(down.action, NavAction::kMove);
    EXPECT_EQ(down.to, fix(c.down));
  }
}

// Block 7 has 18 rows. Lines 1..20 in use, the window scrolled to show 4..21: the end.
TEST_F(NavigationTest, ScrollingBlockScrollsThenWrapsAtTheEnd) {
  const BlockRecord b = BlockInfo(7);
  ASSERT_EQ(b.rows, 18);
  const int bottom = b.bottomRow;
  // Line 20 (one row above the bottom) may go down to the empty line 21.
  EXPECT_EQ(DownFrom(kCHR, {7, 43, bottom - 1}, {20, 3}).to, (NavPlace{7, 43, bottom}));
  // On the empty line after the last, with the window at the end: back to the first row.
  const NavResult wrap = DownFrom(kCHR, {7, 43, bottom}, {20, 3});
  EXPECT_EQ(wrap.action, NavAction::kMove);
  EXPECT_EQ(wrap.to, (NavPlace{7, 43, b.topRow + 1}));
  // The window not yet at the end: the block scrolls.
  EXPECT_EQ(DownFrom(kCHR, {7, 43, bottom}, {20, 0}).action, NavAction::kScrollLineDown);
  // Past the lines in use the cursor goes no lower than the empty line.
  EXPECT_EQ(DownFrom(kCHR, {7, 43, b.topRow + 3}, {2, 0}).to, (NavPlace{7, 43, b.topRow + 1}));
  // Up on the first row scrolls back while lines are above the window, else wraps.
  EXPECT_EQ(UpFrom(kCHR, {7, 43, b.topRow + 1}, {20, 3}).action, NavAction::kScrollLineUp);
  EXPECT_EQ(UpFrom(kCHR, {7, 43, b.topRow + 1}, {20, 0}).to, (NavPlace{7, 43, bottom}));
}

TEST_F(NavigationTest, BlockOrderAndPaging) {
  SetExtendedOptions(true);
  BlockId b = 8;
  std::string walk;
  for (int i = 0; i < 8; ++i) walk += std::to_string(b = NextBlock(kAMZ, b)) + " ";
  EXPECT_EQ(walk, "11 12 13 14 15 9 8 11 ");
  SetExtendedOptions(false);
  EXPECT_EQ(NextBlock(kAMZ, 8), 9);
  EXPECT_EQ(PreviousBlock(kAMZ, 8), 9);
  SetVariableRateMode(true);
  EXPECT_EQ(NextBlock(kPVL, 3), 4);
  EXPECT_EQ(NextBlock(kPVL, 4), 1);
  EXPECT_EQ(PreviousBlock(kPVL, 1), 4);
  SetVariableRateMode(false);
  EXPECT_EQ(PreviousBlock(kPVL, 1), 3);
  EXPECT_EQ(NextBlock(kINV, 20), 16);
  EXPECT_EQ(PreviousBlock(kINV, 16), 20);
  // A scrolling block pages itself; the fixed terms line goes on to the next block.
  EXPECT_EQ(PageDownFrom(kCHR, At(7, 42)).action, NavAction::kPageDown);
  EXPECT_EQ(PageDownFrom(kAMZ, At(8, 50)).to, At(9, 60));
  EXPECT_EQ(PageUpFrom(kRBT, At(23, 105)).to, At(24, 111));
  // Ctrl-Right moves by block only where the blocks sit side by side.
  EXPECT_EQ(CtrlRight(kPVL, At(1, 1)), At(2, 4));
  EXPECT_EQ(CtrlRight(kAMZ, At(8, 50)), At(8, 51));
}

}  // namespace
}  // namespace kvx
