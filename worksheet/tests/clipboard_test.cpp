#include "worksheet/clipboard.h"

#include <gtest/gtest.h>

#include "cell_fixture.h"
#include "fincore/dates.h"
#include "worksheet/cell_access.h"

namespace kvx {
namespace {

class ClipboardTest : public CellFixture {};

TEST_F(ClipboardTest, CopiesTheValueAsTheCellShowsIt) {
  ASSERT_TRUE(WriteNumber(1, 3, CellState::kComputed, 888.4879));
  MemoryCopy(1, 1, 3);
  EXPECT_EQ(TheClipboard().value, 888.49);
  EXPECT_FALSE(TheClipboard().isDate);
  EXPECT_EQ(console_.Buffer().RowText(25, 62, 78), " M=       888.49 ");
  // A percent is held as its fraction, a date as its day number.
  ASSERT_TRUE(WriteNumber(1, 107, CellState::kInput, 0.03));  // kept as typed
  MemoryCopy(23, 1, 107);
  EXPECT_DOUBLE_EQ(TheClipboard().value, 0.03);
  EXPECT_EQ(console_.Buffer().RowText(25, 62, 78), " M=       0.0300 ");
  ASSERT_TRUE(WriteDate(1, 1, CellState::kInput, MakeDate(2026, 1, 5)));
  MemoryCopy(1, 1, 1);
  EXPECT_TRUE(TheClipboard().isDate);
  EXPECT_EQ(TheClipboard().value, Julian(MakeDate(2026, 1, 5)));
  EXPECT_EQ(console_.Buffer().RowText(25, 62, 78), " M=  1/ 5/26     ");
}

TEST_F(ClipboardTest, ZeroAsksWhetherToClearTheMemory) {
  TheClipboard() = Clipboard{42.0, false};
  reporter_.answers = {YesNo::kNo};
  MemoryCopy(1, 1, 2);  // an empty cell
  EXPECT_EQ(reporter_.questions, std::vector<std::string>{kClearMemoryQuestion});
  EXPECT_EQ(TheClipboard().value, 42.0);
  reporter_.answers = {YesNo::kYes};
  MemoryCopy(1, 1, 2);
  EXPECT_EQ(TheClipboard().value, 0.0);
  EXPECT_EQ(console_.Buffer().RowText(25, 62, 78), std::string(17, ' '));
  EXPECT_FALSE(MemoryPaste(1, 1, 2));  // an empty memory pastes nothing
}

TEST_F(ClipboardTest, PasteFitsTheMemoryToTheColumn) {
  struct Case {
    Clipboard memory;
    ColumnId column;
    BlockId block;
    bool pasted;
    double stored;
  } cases[] = {
      // Percent: below 10 the memory is a fraction, from 10 percent units, 1000 and up no.
      {{0.075, false}, 107, 23, true, 0.075},
      {{12.5, false}, 107, 23, true, 0.125},
      {{7.5, false}, 107, 23, true, 7.5},
      {{1000, false}, 107, 23, false, 0},
      {{250, false}, 2, 1, true, 250},
      // A date only into a date column, a number only into a number column.
      {{46027, true}, 2, 1, false, 0},
      {{46027, false}, 1, 1, false, 0},
      {{12, false}, 6, 2, false, 0},   // integers take no pasted value
      {{12, false}, 47, 7, false, 0},  // output only
  };
  for (const Case& k : cases) {
    ResetCellStore();
    TheClipboard() = k.memory;
    EXPECT_EQ(MemoryPaste(k.block, 1, k.column), k.pasted) << k.memory.value;
    if (k.pasted) {
      EXPECT_DOUBLE_EQ(ReadNumber(k.block, 1, k.column).value, k.stored) << k.memory.value;
      EXPECT_EQ(ReadNumber(k.block, 1, k.column).state, CellState::kInput);
    } else {
      EXPECT_EQ(ReadNumber(k.block, 1, k.column).state, CellState::kEmpty) << k.memory.value;
    }
  }
  TheClipboard() = Clipboard{static_cast<double>(Julian(MakeDate(2026, 1, 5))), true};
  ASSERT_TRUE(MemoryPaste(1, 1, 1));
  EXPECT_EQ(ReadDate(1, 1, 1).date, MakeDate(2026, 1, 5));
}

TEST_F(ClipboardTest, PasteEmptiesTheAlternatives) {
  ASSERT_TRUE(WriteNumber(1, 3, CellState::kInput, 10));
  TheClipboard() = Clipboard{99.0, false};
  ASSERT_TRUE(MemoryPaste(1, 1, 2));
  EXPECT_EQ(ReadNumber(1, 1, 3).state, CellState::kEmpty);
}

}  // namespace
}  // namespace kvx
