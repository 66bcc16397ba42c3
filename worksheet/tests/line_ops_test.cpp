/*
 * Exercises the operations on whole lines of a block: insert, delete, copy, dated copies,
 * scrolling and clearing. Cells are filled through WriteNumber and WriteDate, and the outcome is
 * read from the line count, the cell states, the scroll offset and the reporter's messages. Blocks
 * differ in kind: a scrolling block grows up to 127 lines, while a fixed one keeps its count
 * whatever is deleted.
 */
#include "worksheet/line_ops.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"

namespace kvx {
namespace {

class LineOps : public CellFixture {
 protected:
  // Each line holds its own number as the amount, so a value read later tells which line has moved
  // there. Lines are written in order because each write adds the next new line.
  void FillChronological(int lines) {
    Show(kCHR);
    for (int n = 1; n <= lines; ++n) ASSERT_TRUE(WriteNumber(n, 43, CellState::kInput, n));
  }
};

TEST_F(LineOps, TheHundredAndTwentyEighthLineIsRefused) {
  FillChronological(127);
  EXPECT_FALSE(WriteNumber(128, 43, CellState::kInput, 1));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Sorry - only room alotted for 127 lines in block.");
  EXPECT_TRUE(CalcStopped());
  EXPECT_EQ(LineCount(7), 127);
  // Lifts the stop left by the refused write, so that the insert fails for lack of room alone. Its
  // message differs from that of the write.
  ResetCalcFlags();
  EXPECT_FALSE(InsertLine(7, 5, false));
  EXPECT_EQ(reporter_.messages.back(), "Out of space - can't add a line of data.");
}

TEST_F(LineOps, InsertIntoAFullFixedBlockIsOutOfSpace) {
  EnsureFixedLines(kPVL);
  EXPECT_EQ(LineCount(3), 3);
  EXPECT_FALSE(InsertLine(3, 1, false));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{kOutOfSpaceMessage});
  // Deleting a line of a fixed block keeps the lines it shows.
  ASSERT_TRUE(WriteNumber(1, 14, CellState::kInput, 5));
  DeleteLine(3, 1);
  EXPECT_EQ(LineCount(3), 3);
  EXPECT_EQ(ReadNumber(3, 1, 14).state, CellState::kEmpty);
}

TEST_F(LineOps, InsertAndCopyMoveTheLinesBelow) {
  FillChronological(3);
  ASSERT_TRUE(InsertLine(7, 2, /*copy=*/true));
  EXPECT_EQ(LineCount(7), 4);
  EXPECT_EQ(ReadNumber(7, 2, 43).value, 2);
  EXPECT_EQ(ReadNumber(7, 3, 43).value, 2);
  ASSERT_TRUE(InsertLine(7, 1, /*copy=*/false));
  EXPECT_EQ(ReadNumber(7, 1, 43).state, CellState::kEmpty);
  EXPECT_EQ(ReadNumber(7, 2, 43).value, 1);
  DeleteLine(7, 1);
  EXPECT_EQ(ReadNumber(7, 1, 43).value, 1);
  EXPECT_EQ(LineCount(7), 4);
}

TEST_F(LineOps, CopyWithIncrementStepsTheDateKeepingItsDay) {
  Show(kCHR);
  ASSERT_TRUE(WriteDate(1, 42, CellState::kInput, MakeDate(2024, 1, 31)));
  ASSERT_TRUE(WriteNumber(1, 43, CellState::kInput, 1000));
  ASSERT_TRUE(CopyWithIncrement(7, 1, 3));
  // Each date is counted from the 31st of the first line, not from the copy before it; otherwise
  // the 29th of February would carry over into March.
  const CalDate expected[] = {MakeDate(2024, 2, 29), MakeDate(2024, 3, 31), MakeDate(2024, 4, 30)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReadDate(7, i + 2, 42).date, expected[i]) << i;
    EXPECT_EQ(ReadNumber(7, i + 2, 43).value, 1000) << i;
  }
  // 125 lines and 10 copies asked: 2 are made.
  ResetCellStore();
  FillChronological(125);
  ASSERT_TRUE(WriteDate(1, 42, CellState::kInput, MakeDate(2026, 1, 15)));
  ASSERT_TRUE(CopyWithIncrement(7, 1, 10));
  EXPECT_EQ(LineCount(7), 127);
  EXPECT_EQ(ReadDate(7, 3, 42).date, MakeDate(2026, 3, 15));
  // No valid date on the line: the message, nothing copied.
  ResetCellStore();
  FillChronological(1);
  EXPECT_FALSE(CopyWithIncrement(7, 1, 5));
  EXPECT_EQ(reporter_.messages.back(), kNoValidDateMessage);
  EXPECT_EQ(LineCount(7), 1);
}

TEST_F(LineOps, FirstLineOfTheRateTableStaysAndShowsXX) {
  SetVariableRateMode(true);
  ASSERT_TRUE(WriteNumber(1, 11, CellState::kInput, 0.05));
  ASSERT_TRUE(WriteNumber(2, 11, CellState::kInput, 0.06));
  // Deleting the first line empties its rate but does not take the line away, so the count stays
  // at 2. Inserting above it is refused as well.
  DeleteLine(3, 1);
  EXPECT_EQ(LineCount(3), 2);
  EXPECT_EQ(ReadNumber(3, 1, 11).state, CellState::kEmpty);
  EXPECT_EQ(Shown(BlockInfo(3).topRow + 1, 10), "   XX   ");
  EXPECT_FALSE(InsertLine(3, 1, false));
}

TEST_F(LineOps, PageDownStopsWithOneEmptyLineShown) {
  FillChronological(40);  // 18 rows shown
  PageDown(7);
  PageDown(7);
  PageDown(7);
  EXPECT_EQ(ScrollOffset(7), 40 + 1 - 18);
  ScrollLineDown(7);
  EXPECT_EQ(ScrollOffset(7), 23);
  EXPECT_EQ(Shown(BlockInfo(7).bottomRow - 1, 43), "       40.00");
  EXPECT_EQ(Shown(BlockInfo(7).bottomRow, 43), "            ");
  ScrollTo(7, 0.0);
  EXPECT_EQ(ScrollOffset(7), 0);
  ScrollTo(7, 0.5);
  EXPECT_EQ(ScrollOffset(7), 12);  // 23 * 0.5 rounded
  // Paging up from offset 12 stops at 0 and never goes negative.
  PageUp(7);
  EXPECT_EQ(ScrollOffset(7), 0);
}

TEST_F(LineOps, ClearingComputedValuesAndTheScreen) {
  Show(kMTG);
  ASSERT_TRUE(WriteNumber(1, 20, CellState::kInput, 100000));
  ASSERT_TRUE(WriteNumber(1, 28, CellState::kComputed, 700));
  ASSERT_TRUE(WriteNumber(1, 27, CellState::kComputed, 50));  // a default column
  // Inputs survive, a computed value is emptied, and a computed value in a default column falls
  // back to its default of 0.
  ClearComputed(5, 1);
  EXPECT_EQ(ReadNumber(5, 1, 20).state, CellState::kInput);
  EXPECT_EQ(ReadNumber(5, 1, 28).state, CellState::kEmpty);
  EXPECT_EQ(ReadNumber(5, 1, 27).state, CellState::kDefault);
  EXPECT_EQ(ReadNumber(5, 1, 27).value, 0.0);
  ClearScreenData(kMTG);
  EXPECT_EQ(LineCount(5), 0);
  // Clearing also drops the unsaved state, although the screen was written to just before.
  EXPECT_FALSE(ScreenUnsaved(kMTG));
}

}  // namespace
}  // namespace kvx
