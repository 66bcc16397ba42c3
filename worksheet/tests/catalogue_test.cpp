/*
 * Pins the catalogue of screens, blocks and columns to fixed expected values, and sweeps every
 * layout for structural rules such as a single owner for each stored column and no overlapping
 * cells. Queries come in two forms: with an explicit CatalogueLayout, or without one, in which
 * case they answer for the layout in force that the Set functions change. That layout is shared by
 * the whole process, so the fixture resets it around each of its tests. The merge test at the end
 * has no fixture and reads the layout as it was left.
 */
#include "worksheet/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fincore/recording_reporter.h"

namespace kvx {
namespace {

using ::testing::ElementsAre;

// The reset in SetUp shields a test from whatever ran before it. The one in TearDown runs even
// when an ASSERT ends the test early, so its layout does not leak into tests without this fixture.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetLayout(); }
  void TearDown() override { ResetLayout(); }
};

// Every layout the three screen options can make.
std::vector<CatalogueLayout> AllLayouts() {
  std::vector<CatalogueLayout> all;
  for (bool variable : {false, true})
    for (bool extended : {false, true})
      for (int method = 0; method < kLoanMethods; ++method) all.push_back({variable, extended, method});
  return all;
}

std::string Describe(const CatalogueLayout& l) {
  return "variable=" + std::to_string(l.variableRate) + " extended=" + std::to_string(l.extendedOptions) +
         " method=" + std::to_string(l.loanMethod);
}

TEST_F(CatalogueTest, ScreenTable) {
  struct Row {
    ScreenKind kind;
    const char* code;
    char letter;
    const char* tag;
    const char* title;
    // An inclusive block range; lastVariant equals last for a screen that has no variant.
    BlockId first, last, lastVariant;
  };
  const Row rows[] = {
      {kPVL, "PVL", 'P', "%P", "PRESENT VALUE SCREEN", 1, 3, 4},
      {kCHR, "CHR", 'C', "%C", "CHRONOLOGICAL SCREEN", 7, 7, 7},
      {kMTG, "MTG", 'M', "%M", "MORTGAGE SCREEN", 5, 5, 5},
      {kAMZ, "AMZ", 'A', "%A", "AMORTIZATION SCREEN", 8, 9, 15},
      {kINV, "INV", 'I', "%I", "INVESTMENT SCREEN", 16, 20, 20},
      {kRBT, "RBT", 'R', "%R", "ARBITRARY LOAN SCREEN", 23, 24, 24},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(ScreenCode(r.kind), r.code);
    EXPECT_EQ(ScreenTag(r.kind), r.tag);
    EXPECT_EQ(ScreenTitle(r.kind), r.title);
    EXPECT_EQ(ScreenFromLetter(r.letter), r.kind);
    // Lower-case letters must be accepted too: for 'P' the sum 'P' - 'A' + 'a' gives 'p'.
    EXPECT_EQ(ScreenFromLetter(static_cast<char>(r.letter - 'A' + 'a')), r.kind);
    EXPECT_EQ(ScreenFromCode(r.code), r.kind);
    EXPECT_EQ(FirstBlock(r.kind), r.first);
    EXPECT_EQ(LastBlock(r.kind), r.last);
    // This is called for every screen, also those without a variant, where it must have no effect:
    // CHR keeps 7 as its last block and VariantOn stays false, while AMZ goes from 9 to 15.
    SetVariant(r.kind, true);
    EXPECT_EQ(LastBlock(r.kind), r.lastVariant);
    EXPECT_EQ(VariantOn(r.kind), r.last != r.lastVariant);
    // The title stands on row 1 inside the screen.
    const ScreenRecord& s = ScreenInfo(r.kind);
    EXPECT_GE(s.titleColumn, 1);
    EXPECT_LE(s.titleColumn + static_cast<int>(s.title.size()) - 1, 80);
    // Without this reset, an option switched on for one screen would still be in force for the
    // rows after it.
    ResetLayout();
  }
}

TEST_F(CatalogueTest, NoScreenAnswersAnEmptyBlockRange) {
  for (ScreenKind k : {kNoScreen, static_cast<ScreenKind>(7), static_cast<ScreenKind>(200)}) {
    // A first block of 101 above a last block of 100 makes the usual inclusive loop run zero
    // times, so callers can iterate without first checking the screen.
    EXPECT_EQ(FirstBlock(k), 101);
    EXPECT_EQ(LastBlock(k), 100);
    EXPECT_EQ(ScreenCode(k), "");
    EXPECT_FALSE(VariantOn(k));
    int visited = 0;
    for (BlockId b = FirstBlock(k); b <= LastBlock(k); ++b) ++visited;
    EXPECT_EQ(visited, 0);
  }
  for (char c : {'X', 'V', '%', '\0', 'q'}) EXPECT_EQ(ScreenFromLetter(c), kNoScreen) << c;
  // A code has to match in full: a prefix, a longer string and a screen tag are all refused.
  for (const char* code : {"", "PV", "PVLX", "XXX", "%P"}) EXPECT_EQ(ScreenFromCode(code), kNoScreen) << code;
}

TEST_F(CatalogueTest, FindBlockResolvesColumnsAndReservedNumbersSilently) {
  RecordingReporter rec;
  // While this scope lasts, reports go to rec, so the empty message list at the end proves that
  // none of the lookups complained.
  ScopedReporter scope(&rec);
  struct Row {
    ColumnId column;
    BlockId block;
  };
  // The second row of the table expects reserved block 6 as a normal answer. Column 74 belongs to
  // it although it lies between 73 of block 12 and 77 of block 13, so blocks cannot be found by
  // rising column number alone.
  const Row rows[] = {{1, 1}, {3, 1}, {4, 2}, {9, 2}, {14, 3}, {17, 4}, {20, 5}, {30, 5},
                      {31, 6}, {32, 6}, {38, 6}, {39, 6}, {74, 6}, {42, 7}, {59, 8},
                      {61, 9}, {64, 10}, {70, 11}, {73, 12}, {77, 13}, {78, 14}, {79, 15},
                      {83, 16}, {88, 17}, {93, 18}, {98, 19}, {103, 20}, {110, 23}, {118, 24}};
  for (const Row& r : rows) EXPECT_EQ(FindBlock(r.column), r.block) << r.column;
  // Hidden columns still belong to their block in every layout.
  SetVariableRateMode(true);
  SetLoanMethod(0);
  // Column 14 is hidden by the rate table, 109 and 118 by loan method 0.
  EXPECT_EQ(FindBlock(14), 3);
  EXPECT_EQ(FindBlock(109), 23);
  EXPECT_EQ(FindBlock(118), 24);
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(CatalogueTest, FindBlockReportsANumberThatIsNoColumn) {
  // The list takes in zero, a negative number, unused numbers between the blocks, and 119 and 255
  // above the last block's range.
  for (ColumnId c : {0, -1, 18, 19, 40, 41, 62, 63, 75, 76, 80, 89, 90, 99, 100, 104, 119, 255}) {
    RecordingReporter rec;
    ScopedReporter scope(&rec);
    EXPECT_EQ(FindBlock(c), 0) << c;
    // ElementsAre accepts exactly one message. The reporter is made anew for each column, so
    // earlier reports do not add up.
    EXPECT_THAT(rec.messages, ElementsAre("In FindBlock, Block not found : col=" + std::to_string(c)));
    EXPECT_FALSE(IsColumn(c));
    EXPECT_EQ(ColumnInfo(c).block, 0);
    EXPECT_EQ(ColumnInfo(c).type, ColumnType::kNone);
  }
}

// Each column's block holds it in its stored range, and every block's stored range is
// made of its own columns only, with no gap: a line's slots follow from the range.
TEST_F(CatalogueTest, EveryColumnBelongsToExactlyOneBlock) {
  for (const CatalogueLayout& layout : AllLayouts()) {
    SCOPED_TRACE(Describe(layout));
    // The extra element lets column numbers index the counts directly; index 0 is unused.
    std::vector<int> owners(kColumnCount + 1, 0);
    for (BlockId b = 1; b <= kBlockCount; ++b) {
      const BlockRecord info = BlockInfo(b, layout);
      // Columns that belong only to a reserved block get no owner here, so the final check also
      // requires IsColumn to deny them, as for 31 in block 6.
      if (info.screen == kNoScreen) continue;
      EXPECT_EQ(info.lastStoredColumn, LastStoredColumn(b, layout));
      // The loop runs to the last stored column, not the last shown one; otherwise hidden columns,
      // which still take a slot in the line, would seem to have no owner.
      for (ColumnId c = info.firstColumn; c <= info.lastStoredColumn; ++c) {
        EXPECT_EQ(ColumnInfo(c, layout).block, b) << "column " << c << " in block " << b;
        ++owners[c];
      }
    }
    for (ColumnId c = 1; c <= kColumnCount; ++c) {
      // The present value column lives only in the fixed-rate lines, which are held aside
      // while the rate table is in use.
      const bool heldAside = layout.variableRate && c == 14;
      EXPECT_EQ(owners[c], IsColumn(c) && !heldAside ? 1 : 0) << "column " << c;
    }
  }
}

TEST_F(CatalogueTest, PositionsStayOnTheScreenAndWidthsFitTypes) {
  for (const CatalogueLayout& layout : AllLayouts()) {
    SCOPED_TRACE(Describe(layout));
    for (ColumnId c = 1; c <= kColumnCount; ++c) {
      const ColumnRecord col = ColumnInfo(c, layout);
      if (col.block == 0) continue;
      SCOPED_TRACE(c);
      EXPECT_GE(col.left, 1);
      EXPECT_LE(col.right, 80);
      // Both edges are inclusive: in the rate table column 10 runs from 5 to 12, which makes 12 -
      // 5 + 1 = 8 places.
      EXPECT_EQ(col.width, col.right - col.left + 1);
      switch (col.type) {
        case ColumnType::kDate: EXPECT_EQ(col.width, 8); break;
        case ColumnType::kShortInt: EXPECT_EQ(col.width, 2); break;
        case ColumnType::kThreeDigit: EXPECT_EQ(col.width, 3); break;
        case ColumnType::kText: EXPECT_EQ(col.width, kMaxCellText); break;
        case ColumnType::kChoice:
          // With no words the loop below would pass without checking anything. The words carry
          // their own padding and must fill the cell exactly, as " SIMPLE " takes the same 8
          // places as "COMPOUND".
          ASSERT_GT(ChoiceCount(c), 0);
          for (int v = 0; v < ChoiceCount(c); ++v) EXPECT_EQ(ChoiceWord(c, v).size(), size_t(col.width));
          break;
        case ColumnType::kCurrency:
        case ColumnType::kPercent: EXPECT_GE(col.width, 2); break;
        // Numbers without a block were skipped above, so a column that gets here must have a real
        // type.
        case ColumnType::kNone: ADD_FAILURE(); break;
      }
    }
    for (BlockId b = 1; b <= kBlockCount; ++b) {
      const BlockRecord info = BlockInfo(b, layout);
      if (info.screen == kNoScreen) continue;
      SCOPED_TRACE(b);
      // Lines sit between the menu bar (row 1) and the status line (row 25).
      EXPECT_GE(info.topRow + 1, 2);
      EXPECT_LE(info.bottomRow, 24);
      EXPECT_EQ(info.bottomRow, info.topRow + info.rows);
      EXPECT_EQ(info.left, ColumnInfo(info.firstColumn, layout).left);
      EXPECT_EQ(info.right, ColumnInfo(info.lastColumn, layout).right);
      // A scrolling block can hold kMaxLines lines however few it shows; a fixed block holds only
      // as many as it has rows.
      EXPECT_EQ(info.capacity, info.scrolls ? kMaxLines : info.rows);
    }
  }
}

// No two shown cells of a screen share a screen position, in any layout.
TEST_F(CatalogueTest, NoTwoShownCellsOverlap) {
  for (const CatalogueLayout& layout : AllLayouts()) {
    SCOPED_TRACE(Describe(layout));
    for (int k = kPVL; k <= kRBT; ++k) {
      const auto screen = static_cast<ScreenKind>(k);
      // Screen rows 1 to 25 and columns 1 to 80 are used as indexes directly, hence the sizes 26
      // and 81. A zero marks a free position, which works because no column has the number 0.
      std::vector<std::vector<ColumnId>> owner(26, std::vector<ColumnId>(81, 0));
      for (BlockId b = FirstBlock(screen); b <= LastBlock(screen, layout); ++b) {
        const BlockRecord info = BlockInfo(b, layout);
        // The block range and the present flag must agree, as must the column range and the shown
        // flag below: whatever a range takes in has to be visible in that layout.
        ASSERT_TRUE(info.present);
        for (ColumnId c = info.firstColumn; c <= info.lastColumn; ++c) {
          const ColumnRecord col = ColumnInfo(c, layout);
          ASSERT_TRUE(col.shown) << c;
          for (int row = info.topRow + 1; row <= info.bottomRow; ++row)
            for (int x = col.left; x <= col.right; ++x) {
              EXPECT_EQ(owner[row][x], 0) << "columns " << owner[row][x] << " and " << c << " at row "
                                          << row << " col " << x;
              // Storing the column number, not just a mark, lets a later clash name both columns.
              owner[row][x] = c;
            }
        }
      }
    }
  }
}

TEST_F(CatalogueTest, StartUpBlockGeometry) {
  struct Row {
    BlockId block;
    ColumnId first, last;
    int firstLineRow, lastLineRow;
    bool scrolls;
    bool lineMark;
  };
  const Row rows[] = {
      {1, 1, 3, 6, 15, true, true},      {2, 4, 9, 6, 15, true, true},
      {3, 10, 14, 20, 22, false, false}, {5, 20, 30, 6, 23, true, false},
      {7, 42, 49, 6, 23, true, false},   {8, 50, 59, 6, 6, false, false},
      {9, 60, 61, 22, 22, false, false}, {10, 64, 68, 7, 8, false, false},
      {11, 69, 70, 13, 18, true, false}, {12, 71, 73, 13, 18, true, false},
      {13, 77, 77, 22, 22, false, false}, {15, 79, 79, 22, 22, false, false},
      {16, 81, 83, 5, 10, true, true},   {19, 94, 98, 15, 20, true, true},
      {20, 101, 103, 23, 23, false, false}, {23, 105, 108, 6, 6, false, false},
      {24, 111, 117, 12, 23, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.block);
    const BlockRecord b = BlockInfo(r.block);
    EXPECT_EQ(b.firstColumn, r.first);
    EXPECT_EQ(b.lastColumn, r.last);
    // The table gives the row of the first line, while topRow is the row above it: block 1 has
    // lines on rows 6 to 15, so topRow is 5 and rows is 15 - 5 = 10.
    EXPECT_EQ(b.topRow + 1, r.firstLineRow);
    EXPECT_EQ(b.bottomRow, r.lastLineRow);
    EXPECT_EQ(b.scrolls, r.scrolls);
    EXPECT_EQ(b.lineMark, r.lineMark);
  }
  // A reserved number still answers with a record, but one that has no screen, holds no lines and
  // is not present, so loops over all block numbers can skip it by its screen.
  for (BlockId reserved : {6, 21, 22}) {
    EXPECT_EQ(BlockInfo(reserved).screen, kNoScreen);
    EXPECT_EQ(BlockInfo(reserved).capacity, 0);
    EXPECT_FALSE(BlockInfo(reserved).present);
  }
  // The numbers on either side of blocks 1 to 24 answer with id 0 and not with a neighbour's data.
  EXPECT_EQ(BlockInfo(0).id, 0);
  EXPECT_EQ(BlockInfo(25).id, 0);
}

TEST_F(CatalogueTest, VariableRateModeMovesTheLowerBlock) {
  // This is a copy taken before the switch, so it still holds the fixed-rate values once the mode
  // has gone on and off again.
  const BlockRecord fixed = BlockInfo(3);
  EXPECT_FALSE(BlockInfo(4).present);
  EXPECT_TRUE(ColumnInfo(14).shown);
  EXPECT_EQ(LastStoredColumn(3), 14);

  SetVariableRateMode(true);
  const BlockRecord table = BlockInfo(3);
  EXPECT_EQ(table.lastColumn, 13);
  // The stored range shrinks along with the shown one, because the rate table's lines have no slot
  // for column 14. This differs from the loan methods, which hide columns but go on storing them.
  EXPECT_EQ(LastStoredColumn(3), 13);
  EXPECT_EQ(table.topRow + 1, 17);
  EXPECT_EQ(table.bottomRow, 22);
  EXPECT_TRUE(table.scrolls);
  EXPECT_EQ(table.capacity, kMaxLines);
  // The two upper blocks give up three rows, ending at 12 instead of 15, while the table below
  // starts at row 17 instead of 20.
  EXPECT_EQ(BlockInfo(1).bottomRow, 12);
  EXPECT_EQ(BlockInfo(2).bottomRow, 12);
  EXPECT_TRUE(BlockInfo(4).present);
  EXPECT_FALSE(ColumnInfo(14).shown);
  EXPECT_EQ(ColumnInfo(14).block, 3);
  struct Moved {
    ColumnId column;
    int left, right;
  };
  for (const Moved& m : {Moved{10, 5, 12}, Moved{11, 14, 20}, Moved{12, 22, 28}, Moved{13, 30, 36}}) {
    EXPECT_EQ(ColumnInfo(m.column).left, m.left) << m.column;
    EXPECT_EQ(ColumnInfo(m.column).right, m.right) << m.column;
  }
  // The block's edges follow its moved columns: 5 is the left of column 10 and 36 the right of
  // column 13.
  EXPECT_EQ(table.left, 5);
  EXPECT_EQ(table.right, 36);

  // Switching back restores the fixed-rate geometry exactly.
  SetVariableRateMode(false);
  const BlockRecord back = BlockInfo(3);
  EXPECT_EQ(back.topRow, fixed.topRow);
  EXPECT_EQ(back.rows, fixed.rows);
  EXPECT_EQ(back.lastColumn, fixed.lastColumn);
  EXPECT_EQ(BlockInfo(1).bottomRow, 15);
  EXPECT_EQ(ColumnInfo(10).left, 15);
}

TEST_F(CatalogueTest, FirstRateLineShowsFromStartOnlyWithVariableRates) {
  EXPECT_FALSE(ShowsFromStart(10, 1));
  SetVariableRateMode(true);
  EXPECT_TRUE(ShowsFromStart(10, 1));
  EXPECT_FALSE(ShowsFromStart(10, 2));
  EXPECT_FALSE(ShowsFromStart(11, 1));
  // The text must fill the cell exactly; this is measured with the rate table on, the mode in
  // which it is shown.
  EXPECT_EQ(kFromStartText.size(), size_t(ColumnInfo(10).width));
}

TEST_F(CatalogueTest, ExtendedOptionsAddTheOptionBlocks) {
  for (BlockId b = 10; b <= 15; ++b) EXPECT_FALSE(BlockInfo(b).present) << b;
  SetExtendedOptions(true);
  // This loop starts at 8 and not at 10, to check that the basic amortization blocks stay present
  // beside the option blocks.
  for (BlockId b = 8; b <= 15; ++b) EXPECT_TRUE(BlockInfo(b).present) << b;
  // The other screens' options leave the amortization screen alone.
  EXPECT_FALSE(VariantOn(kPVL));
}

TEST_F(CatalogueTest, LoanMethodGroupsShapeTheArbitraryLoanBlocks) {
  struct Row {
    int method;
    ColumnId originationLast, ledgerLast;
    const char* rateWord;
    int paymentLeft, balanceLeft;
  };
  const Row rows[] = {
      {0, 108, 117, " True", 11, 67}, {1, 108, 117, " Loan", 11, 67},
      {2, 108, 117, "Daily", 11, 67}, {3, 110, 118, " Loan", 11, 59},
      {4, 108, 117, " Loan", 11, 67}, {5, 110, 117, " Loan", 11, 67},
      {6, 108, 118, " Loan", 11, 59}, {7, 108, 118, " Loan", 11, 59},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.method);
    SetLoanMethod(r.method);
    EXPECT_EQ(BlockInfo(23).lastColumn, r.originationLast);
    EXPECT_EQ(BlockInfo(24).lastColumn, r.ledgerLast);
    // The stored range is the same for every method, so a change of method leaves the slots of
    // existing lines where they are: method 0 shows block 23 up to column 108 but stores it up to
    // 110.
    EXPECT_EQ(LastStoredColumn(23), 110);
    EXPECT_EQ(LastStoredColumn(24), 118);
    EXPECT_EQ(ColumnInfo(109).shown, r.originationLast == 110);
    EXPECT_EQ(ColumnInfo(118).shown, r.ledgerLast == 118);
    EXPECT_EQ(MethodRateHeading(r.method), r.rateWord);
    EXPECT_EQ(ColumnInfo(112).left, r.paymentLeft);
    // Where column 118 is shown, column 117 moves left from 67 to 59 to make room for it, and the
    // right edge of the block stays at 79.
    EXPECT_EQ(ColumnInfo(117).left, r.balanceLeft);
    EXPECT_EQ(BlockInfo(24).right, 79);
  }
  // 8 is one past the last method and -1 one before the first. The loop leaves method 7 in force,
  // so the first check shows that a bad number selects 0 and does not just keep the old method.
  SetLoanMethod(8);
  EXPECT_EQ(CurrentLayout().loanMethod, 0);
  SetLoanMethod(-1);
  EXPECT_EQ(CurrentLayout().loanMethod, 0);
}

TEST_F(CatalogueTest, ColumnFlagsAndAlternativeInputs) {
  struct Row {
    ColumnId column;
    uint16_t flags;
    // The columns that an entry in this one empties; 0 fills an unused place.
    ColumnId clear1, clear2;
  };
  const uint16_t hid = kFlagDefault | kFlagHiddenDefault;
  const Row rows[] = {
      {2, 0, 3, 0},
      {5, kFlagOpenEnd, 0, 0},
      {6, kFlagPerYear | kFlagNeverUnknown, 0, 0},
      {8, hid | kFlagNeverUnknown, 0, 0},
      {16, kFlagNeverUnknown | kFlagRemembered, 0, 0},
      {21, hid | kFlagNeverUnknown | kFlagPoints, 0, 0},
      {22, 0, 23, 24},
      {23, 0, 22, 24},
      {24, 0, 22, 23},
      {47, kFlagOutputOnly, 0, 0},
      {49, hid | kFlagNeverUnknown, 0, 0},
      {54, 0, 55, 0},
      {55, 0, 54, 0},
      {58, hid | kFlagNeverUnknown | kFlagPoints, 0, 0},
      {59, kFlagOutputOnly, 0, 0},
      {83, kFlagDefault | kFlagNeverUnknown, 0, 0},
      {85, kFlagOpenEnd, 0, 0},
      {86, kFlagPerYear, 0, 0},
      {102, hid, 0, 0},
      {103, kFlagDefault, 0, 0},
      {108, kFlagNeverUnknown | kFlagRemembered, 0, 0},
      {112, 0, 117, 0},
      {117, 0, 112, 0},
      {118, hid | kFlagOutputOnly, 0, 0},
  };
  for (const Row& r : rows) {
    const ColumnRecord c = ColumnInfo(r.column);
    // The flags are compared as a whole, so an extra bit fails just as a missing one does.
    EXPECT_EQ(c.flags, r.flags) << r.column;
    EXPECT_EQ(c.clears[0], r.clear1) << r.column;
    EXPECT_EQ(c.clears[1], r.clear2) << r.column;
  }
  // Alternative inputs are mutual and stay on the same line.
  for (ColumnId c = 1; c <= kColumnCount; ++c) {
    const ColumnRecord col = ColumnInfo(c);
    for (ColumnId other : col.clears) {
      if (other == 0) continue;
      EXPECT_EQ(ColumnInfo(other).block, col.block) << c;
      // The relation has to hold in both directions: 22 clears 23 and 24, so each of these must
      // clear 22. Otherwise a line could end up with two competing inputs, depending on which was
      // typed first.
      EXPECT_TRUE(ColumnInfo(other).Clears(c)) << c << " clears " << other;
    }
    // A hidden default is a default.
    if (col.Has(kFlagHiddenDefault)) {
      EXPECT_TRUE(col.Has(kFlagDefault)) << c;
    }
  }
}

TEST_F(CatalogueTest, RateSlots) {
  struct Row {
    ColumnId column;
    RateSlot slot;
    // The inclusive range of columns that show one stored rate in different forms; both are 0 for
    // a column outside such a group.
    ColumnId groupFirst, groupLast;
    uint8_t form;
  };
  const Row rows[] = {
      {11, RateSlot::kShared, 11, 13, 2}, {12, RateSlot::kShared, 11, 13, 3},
      {13, RateSlot::kShared, 11, 13, 4}, {44, RateSlot::kShared, 44, 45, 2},
      {45, RateSlot::kShared, 44, 45, 3}, {101, RateSlot::kExtraByte, 0, 0, 2},
      {102, RateSlot::kExtraByte, 0, 0, 4}, {59, RateSlot::kExtraByte, 0, 0, 0},
      {8, RateSlot::kPlain, 0, 0, 0},     {113, RateSlot::kPlain, 0, 0, 0},
      {14, RateSlot::kNone, 0, 0, 0},
  };
  for (const Row& r : rows) {
    const ColumnRecord c = ColumnInfo(r.column);
    EXPECT_EQ(c.slot, r.slot) << r.column;
    EXPECT_EQ(c.rateGroupFirst, r.groupFirst) << r.column;
    EXPECT_EQ(c.rateGroupLast, r.groupLast) << r.column;
    EXPECT_EQ(c.rateForm, r.form) << r.column;
  }
  // The first column of a group owns the slot, so only the later ones share with a predecessor: 11
  // answers false and 12 true. Column 102 follows another rate column, 101, but has a slot of its
  // own.
  EXPECT_FALSE(ColumnInfo(11).SharesPreviousSlot());
  EXPECT_TRUE(ColumnInfo(12).SharesPreviousSlot());
  EXPECT_TRUE(ColumnInfo(45).SharesPreviousSlot());
  EXPECT_FALSE(ColumnInfo(102).SharesPreviousSlot());
  // kNone is left to columns that are not percentages, so a new percent column without a slot kind
  // fails here.
  for (ColumnId c = 1; c <= kColumnCount; ++c) {
    if (ColumnInfo(c).type == ColumnType::kPercent) {
      EXPECT_NE(ColumnInfo(c).slot, RateSlot::kNone) << c;
    }
  }
}

TEST_F(CatalogueTest, DisplayStateOfStoredStates) {
  using S = CellState;
  struct Row {
    ColumnId column;
    S stored, shown;
  };
  // In a shared slot the stored state tells which form was typed: kDefault stands for the first
  // column, kInput for the second and kRateFormThird for the third. A stored kInput therefore
  // shows as Input in column 12 but as Computed in column 11. kComputed and kEmpty name no form
  // and show unchanged in every column of the slot.
  const Row rows[] = {
      // The column whose form was typed shows Input, the others of its slot Computed.
      {11, S::kDefault, S::kInput},   {12, S::kDefault, S::kComputed}, {13, S::kDefault, S::kComputed},
      {11, S::kInput, S::kComputed},  {12, S::kInput, S::kInput},      {13, S::kRateFormThird, S::kInput},
      {12, S::kRateFormThird, S::kComputed}, {11, S::kComputed, S::kComputed}, {12, S::kEmpty, S::kEmpty},
      {44, S::kDefault, S::kInput},   {45, S::kDefault, S::kComputed}, {45, S::kInput, S::kInput},
      // Interest and inflation rates: Computed for 1, Input for any other non-zero byte.
      {101, S::kDefault, S::kInput},  {102, S::kRateFormThird, S::kInput}, {101, S::kComputed, S::kComputed},
      {102, S::kEmpty, S::kEmpty},
      // Everywhere else the state is shown as it is.
      {8, S::kDefault, S::kDefault},  {2, S::kInput, S::kInput},       {59, S::kComputed, S::kComputed},
  };
  for (const Row& r : rows)
    EXPECT_EQ(DisplayState(r.column, r.stored), r.shown)
        << r.column << " stored " << static_cast<int>(r.stored);
}

TEST_F(CatalogueTest, ChoiceWordsAndLooks) {
  EXPECT_EQ(ChoiceWord(16, 0), "COMPOUND");
  EXPECT_EQ(ChoiceWord(16, 1), " SIMPLE ");
  for (ColumnId c : {83, 88, 93, 98}) {
    EXPECT_EQ(ChoiceWord(c, 0), "CURRENT ");
    EXPECT_EQ(ChoiceWord(c, 1), "CONSTANT");
  }
  const char* methods[] = {"CONTINUOUS", "PERDC/CONT", "  DAILY   ", " PERIODIC ",
                           "PMT-TO-PMT", " SKIP-PMT ", " US RULE  ", "P BEFORE I"};
  // The position in the list is the loan method number, so the order matters: method 3 must read "
  // PERIODIC ".
  for (int m = 0; m < kLoanMethods; ++m) EXPECT_EQ(ChoiceWord(108, m), methods[m]);
  // An index past the last choice or below zero gives an empty word, so a bad stored value shows
  // no text.
  EXPECT_EQ(ChoiceWord(108, 8), "");
  EXPECT_EQ(ChoiceWord(16, -1), "");
  EXPECT_EQ(ChoiceCount(57), 0);
  // Comparing the two conditions checks both directions: each choice column has words, and no
  // other column has any.
  for (ColumnId c = 1; c <= kColumnCount; ++c)
    EXPECT_EQ(ChoiceCount(c) > 0, ColumnInfo(c).type == ColumnType::kChoice) << c;

  struct Look {
    CellState state;
    uint8_t colour, mono;
  };
  // Default and Input differ only in colour, 0x1E against 0x1F; in mono both are 0x0F and look the
  // same.
  for (const Look& l : {Look{CellState::kEmpty, 0x1B, 0x07}, Look{CellState::kComputed, 0x70, 0x70},
                        Look{CellState::kDefault, 0x1E, 0x0F}, Look{CellState::kInput, 0x1F, 0x0F}}) {
    EXPECT_EQ(CellLook(l.state).Pick(true), l.colour);
    EXPECT_EQ(CellLook(l.state).Pick(false), l.mono);
  }
}

TEST_F(CatalogueTest, LineRowFollowsTheScrollOffset) {
  const BlockRecord b = BlockInfo(7);  // lines on rows 6-23
  struct Row {
    int line, offset, row;
  };
  for (const Row& r : {Row{1, 0, 6}, Row{18, 0, 23}, Row{19, 0, 0}, Row{19, 1, 23}, Row{1, 1, 0},
                       Row{0, 0, 0}, Row{127, 109, 23}})
    EXPECT_EQ(LineRow(b, r.line, r.offset), r.row) << r.line << "/" << r.offset;
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// The blocks whose lines a global merge carries scroll and start with a date, by which each
// merged line finds its place; the mortgage alternatives (no date) and the amortization
// option blocks (there only with the variant) are not among them.
TEST(CatalogueMerge, MergeableBlocksScrollAndStartWithADate) {
  std::vector<BlockId> mergeable;
  for (BlockId b = 1; b <= kBlockCount; ++b) {
    const BlockRecord r = BlockInfo(b);
    if (!r.mergeable) continue;
    mergeable.push_back(b);
    EXPECT_TRUE(r.scrolls) << b;
    EXPECT_FALSE(r.variantOnly) << b;
    EXPECT_EQ(ColumnInfo(r.firstColumn).type, ColumnType::kDate) << b;
  }
  // The full list is compared as well, because the checks in the loop would all pass if no block
  // were marked mergeable.
  EXPECT_EQ(mergeable, (std::vector<BlockId>{1, 2, 7, 16, 17, 18, 19, 24}));
}

}  // namespace
}  // namespace kvx
