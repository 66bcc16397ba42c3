// The constant rows the catalogue is made of, as they stand in the start-up layout (all
// screen options off, loan method 0), plus the positions the layout variants move columns
// to. Only the catalogue's own sources read these; everything else uses the queries.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx::catalogue_rows {

// Three constexpr tables describe the worksheet as a hierarchy: a screen row names a range of
// blocks, a block row names a range of columns, and a column row points back to its block. The
// links are plain numbers, so row order carries meaning: screens and blocks sit at their number
// less one, while column numbers have gaps and go through an index built at compile time. Two
// short lists give replacement positions for columns that move in a layout variant. The
// static_asserts near the end check the tables during compilation, so an edit that breaks
// numbering or ownership stops the build.
struct ScreenRow {
  ScreenKind kind;
  std::string_view code;
  char letter;
  std::string_view tag;
  std::string_view title;
  // Depends on the title's length: a title of 20 characters that ends at column 78 starts at 78 -
  // 20 + 1 = 59. Changing a title's length means changing this too.
  int titleColumn;
  AttrPair titleLook;
  // Blocks are an inclusive range. lastBlockVariant is the end of the range when the screen's
  // option is on: 4 instead of 3 for PVL, 15 instead of 9 for AMZ. A screen without such blocks
  // repeats lastBlock here.
  BlockId firstBlock, lastBlock, lastBlockVariant;
};

// Block numbers run from 1 without a gap, because a block's row is found at its number less one.
// That is why the reserved blocks 6, 21 and 22 keep a row: removing one would shift every block
// after it.
struct BlockRow {
  BlockId id;
  ScreenKind screen;
  ColumnId firstColumn, lastColumn;
  // Line n of a block stands on screen row topRow + n. Block 1, with top row 5 and 10 rows, has
  // its lines on rows 6 to 15, and the frame's dividing rule follows on row 16.
  int topRow, rows;
  // The variantOnly blocks are the ones between lastBlock and lastBlockVariant of their screen, so
  // the two tables have to be changed together.
  bool scrolls, lineMark, variantOnly;
  std::string_view contents;
  // Defaults to false, so only the rows that end in an explicit true are mergeable.
  bool mergeable = false;
};

struct ColumnRow {
  ColumnId id;
  BlockId block;
  ColumnType type;
  // Both ends are inclusive: 2 to 9 is eight cells wide. The frame draws its divider at left - 1,
  // so neighbours in a boxed block need one free column between them.
  int left, right;
  std::string_view heading;
  // A set of kFlag bits joined with |, so one column can carry several.
  uint16_t flags;
  // Zero means no column, which works because column numbers start at 1. The links are mutual and
  // stay inside one block: 22 names 23 and 24, 23 names 22 and 24, and 24 names 22 and 23. A new
  // link needs its counterpart in the other row.
  ColumnId clear1, clear2;
};

// A column's place in a layout variant: PVL variable rates (10-13), the arbitrary loan
// ledger with the Exempt Portion (111-118).
struct MovedColumn {
  // Holds only a place. Type, heading, flags and cleared columns have no variant form and remain
  // in the column's ColumnRow.
  ColumnId id;
  int left, right;
};

// Must equal the number of rows written in kColumns. Too small a count does not compile; too large
// a count leaves zero-filled rows at the end, which ColumnsInOrder refuses because their id is 0.
inline constexpr int kColumnRows = 94;

using T = ColumnType;
constexpr T kInt = T::kShortInt, kCur = T::kCurrency, kPct = T::kPercent, kDat = T::kDate,
            kCho = T::kChoice, kDig3 = T::kThreeDigit, kTxt = T::kText;

constexpr uint16_t kDef = kFlagDefault;
// Sets both bits, so a column marked kHid also passes a test for kFlagDefault alone.
constexpr uint16_t kHid = kFlagDefault | kFlagHiddenDefault;
constexpr uint16_t kPerYr = kFlagPerYear;
constexpr uint16_t kNU = kFlagNeverUnknown;
constexpr uint16_t kOut = kFlagOutputOnly;
constexpr uint16_t kOpen = kFlagOpenEnd;
constexpr uint16_t kPts = kFlagPoints;
constexpr uint16_t kRem = kFlagRemembered;

// Every title ends at screen column 78, clear of the menu bar on the left of row 1.
inline constexpr std::array<ScreenRow, kScreenKinds> kScreens{{
    {kPVL, "PVL", 'P', "%P", "PRESENT VALUE SCREEN", 59, {0x5F, 0x70}, 1, 3, 4},
    {kCHR, "CHR", 'C', "%C", "CHRONOLOGICAL SCREEN", 59, {0x3F, 0x70}, 7, 7, 7},
    {kMTG, "MTG", 'M', "%M", "MORTGAGE SCREEN", 64, {0x2F, 0x70}, 5, 5, 5},
    {kAMZ, "AMZ", 'A', "%A", "AMORTIZATION SCREEN", 60, {0x6F, 0x70}, 8, 9, 15},
    {kINV, "INV", 'I', "%I", "INVESTMENT SCREEN", 62, {0x5E, 0x70}, 16, 20, 20},
    {kRBT, "RBT", 'R', "%R", "ARBITRARY LOAN SCREEN", 58, {0x3E, 0x70}, 23, 24, 24},
}};

// id, screen, first and last column, top row (the row above line 1), visible rows,
// scrolls, line mark, variant only, contents, mergeable (a scrolling block whose lines
// start with a date, so that a line merged into another worksheet finds its place).
inline constexpr std::array<BlockRow, kBlockCount> kBlocks{{
    {1, kPVL, 1, 3, 5, 10, true, true, false, "single payments", true},
    {2, kPVL, 4, 9, 5, 10, true, true, false, "periodic payments", true},
    {3, kPVL, 10, 14, 19, 3, false, false, false, "present value lines"},
    {4, kPVL, 15, 17, 20, 1, false, false, true, "value computed with the rate table"},
    {5, kMTG, 20, 30, 5, 18, true, false, false, "mortgage alternatives"},
    {6, kNoScreen, 32, 38, 0, 0, false, false, false, "reserved"},
    {7, kCHR, 42, 49, 5, 18, true, false, false, "dated deposits", true},
    {8, kAMZ, 50, 59, 5, 1, false, false, false, "loan terms"},
    {9, kAMZ, 60, 61, 21, 1, false, false, false, "payoff balance check"},
    {10, kAMZ, 64, 68, 6, 2, false, false, true, "additional periodic payments"},
    {11, kAMZ, 69, 70, 12, 6, true, false, true, "balloon payments"},
    {12, kAMZ, 71, 73, 12, 6, true, false, true, "rate changes and changes in payment"},
    {13, kAMZ, 77, 77, 21, 1, false, false, true, "interest only until"},
    {14, kAMZ, 78, 78, 21, 1, false, false, true, "principal target"},
    {15, kAMZ, 79, 79, 21, 1, false, false, true, "no-payment months"},
    {16, kINV, 81, 83, 4, 6, true, true, false, "single deposits", true},
    {17, kINV, 84, 88, 4, 6, true, true, false, "periodic deposits", true},
    {18, kINV, 91, 93, 14, 6, true, true, false, "single withdrawals", true},
    {19, kINV, 94, 98, 14, 6, true, true, false, "periodic withdrawals", true},
    {20, kINV, 101, 103, 22, 1, false, false, false, "interest rate, inflation rate, constant-dollar date"},
    {21, kNoScreen, 0, 0, 0, 0, false, false, false, "reserved"},
    {22, kNoScreen, 0, 0, 0, 0, false, false, false, "reserved"},
    {23, kRBT, 105, 108, 5, 1, false, false, false, "loan origination"},
    {24, kRBT, 111, 117, 11, 12, true, false, false, "payments and balances", true},
}};

// id, block, type, first and last screen column, heading, flags, cleared columns.
inline constexpr std::array<ColumnRow, kColumnRows> kColumns{{
    {1, 1, kDat, 2, 9, "Single payment: Date", 0, 0, 0},
    {2, 1, kCur, 11, 20, "Single payment: Amount", 0, 3, 0},
    {3, 1, kCur, 22, 31, "Single payment: Value", 0, 2, 0},
    {4, 2, kDat, 33, 40, "Periodic: From", 0, 0, 0},
    {5, 2, kDat, 42, 49, "Periodic: Through", kOpen, 0, 0},
    {6, 2, kInt, 51, 52, "Periodic: PerYr", kPerYr | kNU, 0, 0},
    {7, 2, kCur, 54, 62, "Periodic: Amount", 0, 9, 0},
    {8, 2, kPct, 64, 68, "Periodic: COLA%", kHid | kNU, 0, 0},
    {9, 2, kCur, 70, 79, "Periodic: Value", 0, 7, 0},
    {10, 3, kDat, 15, 22, "As of (date) / Effective Date", 0, 0, 0},
    {11, 3, kPct, 24, 30, "True Rate %", 0, 0, 0},
    {12, 3, kPct, 32, 38, "Loan Rate %", 0, 0, 0},
    {13, 3, kPct, 40, 46, "Yield %", 0, 0, 0},
    {14, 3, kCur, 48, 58, "Present Value", 0, 0, 0},
    {15, 4, kDat, 44, 51, "As of", kNU, 0, 0},
    {16, 4, kCho, 53, 60, "Interest Computation", kNU | kRem, 0, 0},
    {17, 4, kCur, 62, 74, "Total value", 0, 0, 0},
    {20, 5, kCur, 2, 11, "Price", 0, 0, 0},
    {21, 5, kPct, 13, 16, "Pts", kHid | kNU | kPts, 0, 0},
    {22, 5, kPct, 18, 19, "% Down", 0, 23, 24},
    {23, 5, kCur, 21, 29, "Cash Required", 0, 22, 24},
    {24, 5, kCur, 31, 39, "Amount Borrowed", 0, 22, 23},
    {25, 5, kInt, 41, 42, "Yrs", kNU, 0, 0},
    {26, 5, kPct, 44, 49, "Loan Rate", 0, 0, 0},
    {27, 5, kCur, 51, 58, "Monthly Tax+Ins", kHid | kNU, 0, 0},
    {28, 5, kCur, 60, 68, "Monthly Total", 0, 0, 0},
    {29, 5, kInt, 70, 71, "Balloon Yrs", kNU, 0, 0},
    {30, 5, kCur, 73, 79, "Balloon Amount", 0, 0, 0},
    {42, 7, kDat, 2, 9, "Date", 0, 0, 0},
    {43, 7, kCur, 11, 22, "Principal $", 0, 0, 0},
    {44, 7, kPct, 24, 30, "True Rate %", 0, 0, 0},
    {45, 7, kPct, 32, 38, "Loan Rate %", 0, 0, 0},
    {46, 7, kCur, 40, 51, "Single Deposit or Sum $", 0, 48, 0},
    {47, 7, kCur, 53, 64, "Interest $", kOut, 0, 0},
    {48, 7, kCur, 66, 76, "Periodic Deposit $", 0, 46, 0},
    {49, 7, kInt, 78, 79, "Per Yr", kHid | kNU, 0, 0},
    {50, 8, kCur, 1, 13, "Amount Borrowed", 0, 0, 0},
    {51, 8, kDat, 15, 22, "Loan Date", kNU, 0, 0},
    {52, 8, kPct, 24, 30, "Loan Rate %", 0, 0, 0},
    {53, 8, kDat, 32, 39, "1st Pmt Date", kNU, 0, 0},
    {54, 8, kDig3, 41, 43, "#of Pds", 0, 55, 0},
    {55, 8, kDat, 45, 52, "Last Pmt Date", 0, 54, 0},
    {56, 8, kInt, 54, 55, "Pmts /Yr", kPerYr | kNU, 0, 0},
    {57, 8, kCur, 57, 66, "Payment", 0, 0, 0},
    {58, 8, kPct, 68, 72, "Pts", kHid | kNU | kPts, 0, 0},
    {59, 8, kPct, 74, 80, "APR %", kOut, 0, 0},
    {60, 9, kDat, 53, 60, "Payoff check: Date", 0, 61, 0},
    {61, 9, kCur, 62, 76, "Payoff check: Balance as of", 0, 60, 0},
    {64, 10, kDat, 32, 39, "Additional periodic: 1st date", kNU, 0, 0},
    {65, 10, kDig3, 41, 43, "Additional periodic: #of Pds", 0, 0, 0},
    {66, 10, kDat, 45, 52, "Additional periodic: Last date", 0, 0, 0},
    {67, 10, kInt, 54, 55, "Additional periodic: /Yr", kPerYr | kNU, 0, 0},
    {68, 10, kCur, 57, 66, "Additional periodic: Payment", 0, 0, 0},
    {69, 11, kDat, 10, 17, "Balloon: Date", 0, 0, 0},
    {70, 11, kCur, 19, 30, "Balloon: Amount", 0, 0, 0},
    {71, 12, kDat, 42, 49, "Rate change: Date", kNU, 0, 0},
    {72, 12, kPct, 51, 58, "Rate change: Rate", 0, 0, 0},
    {73, 12, kCur, 60, 71, "Rate change: Amount", 0, 0, 0},
    {77, 13, kDat, 5, 12, "Int only til (date)", kNU, 0, 0},
    {78, 14, kCur, 18, 28, "Princ target (amount)", kNU, 0, 0},
    {79, 15, kTxt, 33, 47, "No payment months (skip months)", 0, 0, 0},
    {81, 16, kDat, 8, 15, "Deposit single: Date", 0, 0, 0},
    {82, 16, kCur, 17, 27, "Deposit single: Amount", 0, 0, 0},
    {83, 16, kCho, 29, 36, "Deposit single: Dollars", kDef | kNU, 0, 0},
    {84, 17, kDat, 38, 45, "Deposit periodic: From", 0, 0, 0},
    {85, 17, kDat, 47, 54, "Deposit periodic: Through", kOpen, 0, 0},
    {86, 17, kInt, 56, 57, "Deposit periodic: PrYr", kPerYr, 0, 0},
    {87, 17, kCur, 59, 69, "Deposit periodic: Amount", 0, 0, 0},
    {88, 17, kCho, 71, 78, "Deposit periodic: Dollars", kDef | kNU, 0, 0},
    {91, 18, kDat, 8, 15, "Withdrawal single: Date", 0, 0, 0},
    {92, 18, kCur, 17, 27, "Withdrawal single: Amount", 0, 0, 0},
    {93, 18, kCho, 29, 36, "Withdrawal single: Dollars", kDef | kNU, 0, 0},
    {94, 19, kDat, 38, 45, "Withdrawal periodic: From", 0, 0, 0},
    {95, 19, kDat, 47, 54, "Withdrawal periodic: Through", kOpen, 0, 0},
    {96, 19, kInt, 56, 57, "Withdrawal periodic: PrYr", kPerYr, 0, 0},
    {97, 19, kCur, 59, 69, "Withdrawal periodic: Amount", 0, 0, 0},
    {98, 19, kCho, 71, 78, "Withdrawal periodic: Dollars", kDef | kNU, 0, 0},
    {101, 20, kPct, 16, 24, "Interest rate %", 0, 0, 0},
    {102, 20, kPct, 42, 50, "Inflation rate %", kHid, 0, 0},
    {103, 20, kDat, 68, 75, "Constant dollars date", kDef, 0, 0},
    {105, 23, kCur, 20, 32, "Origination: Amount", kNU, 0, 0},
    {106, 23, kDat, 34, 41, "Origination: Date", kNU, 0, 0},
    {107, 23, kPct, 43, 49, "Origination: Loan Rate", kNU, 0, 0},
    {108, 23, kCho, 51, 60, "Origination: Method", kNU | kRem, 0, 0},
    {109, 23, kInt, 62, 63, "Per Yr", kPerYr | kNU, 0, 0},
    {110, 23, kDat, 65, 72, "First Pmt date", kNU, 0, 0},
    {111, 24, kDat, 2, 9, "Date", 0, 0, 0},
    {112, 24, kCur, 11, 22, "Payment", 0, 117, 0},
    {113, 24, kPct, 24, 30, "Loan Rate", kNU, 0, 0},
    {114, 24, kCur, 32, 43, "Interest since last", kOut, 0, 0},
    {115, 24, kCur, 45, 52, "Special charges", kHid | kNU, 0, 0},
    {116, 24, kCur, 54, 65, "Principal portion", kOut, 0, 0},
    {117, 24, kCur, 67, 79, "New Balance", 0, 112, 0},
    // Stored in every line; shown only in the ledger layout with the Exempt Portion.
    {118, 24, kCur, 71, 79, "Exempt Portion", kHid | kOut, 0, 0},
}};

// Shifts the four columns left at unchanged widths to make room for block 4. In the start-up
// layout column 13 covers 40 to 46, which would run into column 15 at 44 to 51; here it ends at
// 36.
inline constexpr std::array<MovedColumn, 4> kVariableRateColumns{{
    {10, 5, 12}, {11, 14, 20}, {12, 22, 28}, {13, 30, 36},
}};

// Column 117 normally covers 67 to 79 and so shares cells with 118 at 71 to 79. Columns 112, 114,
// 116 and 117 are narrowed here until 117 ends at 69, which leaves column 70 for the divider
// before 118.
inline constexpr std::array<MovedColumn, 8> kExemptLedgerColumns{{
    {111, 2, 9}, {112, 11, 20}, {113, 22, 28}, {114, 30, 38},
    {115, 40, 47}, {116, 49, 57}, {117, 59, 69}, {118, 71, 79},
}};


// Column number -> row index (-1 for no column), built from the table so the two can never
// disagree.
inline constexpr std::array<int16_t, kColumnCount + 1> kColumnRowIndex = [] {
  // One slot more than the highest column number, so a number indexes it directly and slot 0
  // stands for no column.
  std::array<int16_t, kColumnCount + 1> row{};
  // The fill is needed because 0 is a real row index, that of column 1. Without it the unused
  // numbers would all lead to that row.
  row.fill(-1);
  // Column 20 gets index 17, as columns 1 to 17 fill rows 0 to 16, while 18 and 19 keep -1.
  for (int i = 0; i < kColumnRows; ++i) row[kColumns[i].id] = static_cast<int16_t>(i);
  return row;
}();

// A row left out of a table would be zero-filled silently: every table is checked whole.
inline constexpr bool ColumnsInOrder() {
  for (int i = 0; i < kColumnRows; ++i) {
    // Keeps every id within the slots of kColumnRowIndex, and catches a zero-filled row by its id
    // 0.
    if (kColumns[i].id < 1 || kColumns[i].id > kColumnCount) return false;
    // Strictly ascending ids rule out duplicates, where the later row would take over the earlier
    // one's index entry. Gaps are allowed, as from 17 to 20.
    if (i > 0 && kColumns[i].id <= kColumns[i - 1].id) return false;
    // A width of one cell passes. Shared cells are not tested, since 117 and 118 share some in the
    // start-up layout.
    if (kColumns[i].block < 1 || kColumns[i].right < kColumns[i].left) return false;
  }
  return true;
}
// Every column has one of the seven cell types, and its block's range holds it (the
// arbitrary loan blocks keep 109, 110 and 118 past the start-up range).
inline constexpr bool ColumnsTypedAndPlaced() {
  for (const ColumnRow& c : kColumns) {
    // Relies on kText being the highest value of ColumnType; a type added after it is refused
    // until this bound moves.
    if (static_cast<int>(c.type) > static_cast<int>(ColumnType::kText)) return false;
    const BlockRow& b = kBlocks[c.block - 1];
    // For column 109 the row of block 23 ends at 108, so the plain range would refuse it; the
    // bound of 110 lets it through.
    const ColumnId lastStored = c.block == 23 ? 110 : c.block == 24 ? 118 : b.lastColumn;
    // The screen test is needed besides the range: reserved block 6 still lists columns 32 to 38,
    // so a column 32 placed there would pass on its number alone.
    if (b.screen == kNoScreen || c.id < b.firstColumn || c.id > lastStored) return false;
  }
  return true;
}
// Establishes that kBlocks[id - 1] is the row of block id, which ColumnsTypedAndPlaced uses for
// its lookup.
inline constexpr bool BlocksInOrder() {
  for (int i = 0; i < kBlockCount; ++i)
    if (kBlocks[i].id != i + 1) return false;
  return true;
}
// Ties the table order to the values of ScreenKind, kPVL being 1 and kRBT 6. kNoScreen has no row.
// Reordering either side alone fails here.
inline constexpr bool ScreensInOrder() {
  for (int i = 0; i < kScreenKinds; ++i)
    if (kScreens[i].kind != i + 1 || kScreens[i].code.size() != 3) return false;
  return true;
}
static_assert(ColumnsInOrder(), "column table: ids ascending, each with a block and a place");
static_assert(ColumnsTypedAndPlaced(), "column table: a cell type and a block that holds it");
static_assert(BlocksInOrder(), "block table: one row per block, in order");
static_assert(ScreensInOrder(), "screen table: one row per screen, in order");
// Together with the ascending order this makes the last row the highest column number, so
// appending a column means raising kColumnCount as well.
static_assert(kColumns.back().id == kColumnCount);

// Index into kColumns for a column number, -1 for a number that is no column.
inline constexpr int ColumnRowIndex(ColumnId column) {
  // The bounds are tested first, so 0, negative numbers and 119 never reach the array. A gap such
  // as 18 is in range and gets its -1 from the array itself. Test the result before using it as an
  // index into kColumns.
  return column < 1 || column > kColumnCount ? -1 : kColumnRowIndex[column];
}

}  // namespace kvx::catalogue_rows
