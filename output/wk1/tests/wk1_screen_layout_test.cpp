/*
 * Checks where each screen's cells land in the spreadsheet and in what form. A test fills the cell
 * store by block, line and column, writes the screen to a file through the template, reads that
 * file back with the strict walker and looks cells up by sheet column and row, both counted from
 * 0. Expected rows are worked out from the number of lines put in each block, since the layouts
 * move later blocks down as earlier ones grow.
 */
#include "wk1/wk1_screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screen_fill.h"
#include "wk1_fixture.h"
#include "worksheet/cell_store.h"

namespace kvx {
namespace {

class Wk1Layout : public Wk1Fixture {
 protected:
  // The cell of a column on a line, the lines up to it made first.
  Cell& Put(BlockId block, int line, ColumnId column, CellState state = CellState::kInput) {
    BlockLines& lines = TheCellStore().Block(block);
    // Lines count from 1 and the vector from 0. A block grows to reach a higher line and is never
    // shortened, so cells can be put in any order.
    if (static_cast<int>(lines.lines.size()) < line) lines.lines.resize(static_cast<size_t>(line));
    Cell& cell = lines.lines[static_cast<size_t>(line - 1)].cells[static_cast<size_t>(CellSlot(block, column))];
    cell.state = state;
    return cell;
  }
  // The member set must be the one CellOf reads for the column's type; a date put in a currency
  // column, for instance, would not come out as a date.
  void PutNumber(BlockId b, int line, ColumnId c, double v) { Put(b, line, c).number = v; }
  void PutInteger(BlockId b, int line, ColumnId c, int v) { Put(b, line, c).integer = static_cast<int16_t>(v); }
  void PutDate(BlockId b, int line, ColumnId c, const CalDate& d) { Put(b, line, c).date = d; }

  // A message sent to the reporter fails the test with its text, so a template that can't be
  // loaded is named in the output instead of showing up just as a missing file.
  Wk1Walk WriteAndWalk(ScreenKind screen) {
    EXPECT_TRUE(WriteScreenWk1(File("S.WK1"), screen));
    for (const std::string& m : reporter_.messages) ADD_FAILURE() << "message: " << m;
    return Walk("S.WK1");
  }

  // A level loan: 100,000 at 7.5 % from 5 January 2026, 360 monthly payments.
  void PutLoan() {
    // Columns 50 to 57 land in sheet columns 0 to 7. Column 55 is left unset, and its place must
    // stay empty without shifting the columns after it.
    PutNumber(8, 1, 50, 100000);
    PutDate(8, 1, 51, MakeDate(2026, 1, 5));
    PutNumber(8, 1, 52, 0.075);
    PutDate(8, 1, 53, MakeDate(2026, 2, 5));
    PutInteger(8, 1, 54, 360);
    PutInteger(8, 1, 56, 12);
    Put(8, 1, 57, CellState::kComputed).number = 699.21;
  }
};

// An empty text marks the expectation as a number; otherwise the cell must be a label, and value
// and format are ignored.
struct Expect {
  int column, row;
  double value;        // numbers
  uint8_t format;
  std::string text;    // labels (value and format unused)
};

void ExpectCells(const Wk1Walk& walk, std::initializer_list<Expect> expects) {
  for (const Expect& e : expects) {
    const Wk1Record* r = CellAt(walk, e.column, e.row);
    // The assertion leaves this helper only: the remaining expectations are skipped, but the
    // calling test goes on.
    ASSERT_NE(r, nullptr) << "no cell at " << e.column << "," << e.row;
    if (e.text.empty()) {
      EXPECT_EQ(r->opcode, kWk1OpNumber) << e.column << "," << e.row;
      EXPECT_NEAR(r->value, e.value, 1e-12) << e.column << "," << e.row;
      EXPECT_EQ(r->format, e.format) << e.column << "," << e.row;
    } else {
      EXPECT_EQ(r->opcode, kWk1OpLabel) << e.column << "," << e.row;
      EXPECT_EQ(r->text, e.text) << e.column << "," << e.row;
    }
  }
}

TEST_F(Wk1Layout, AmortizationLoanLineAndPayoffCheck) {
  SettingsInForce().commas = 1;
  PutLoan();
  // Without extended options the payoff headings stand on row 5, and block 9 starts at column 5 on
  // row 6. The date serial there is 47488: 46027 for 5 January 2026 plus 1461 days.
  PutDate(9, 1, 60, MakeDate(2030, 1, 5));
  const Wk1Walk walk = WriteAndWalk(kAMZ);
  ExpectCells(walk, {{0, 2, 100000, kWk1CommaTwoDecimals, ""},
                     {1, 2, 46027, kWk1DateFormat, ""},
                     {2, 2, 0.075, kWk1PercentFourDecimals, ""},
                     {3, 2, 46058, kWk1DateFormat, ""},
                     {4, 2, 360, kWk1FixedNoDecimals, ""},
                     {6, 2, 12, kWk1FixedNoDecimals, ""},
                     {7, 2, 699.21, kWk1CommaTwoDecimals, ""},
                     {5, 5, 0, 0, "Date"},
                     {7, 5, 0, 0, "Balance as of"},
                     {5, 6, 47488, kWk1DateFormat, ""}});
  EXPECT_EQ(CellAt(walk, 5, 2), nullptr);  // no last payment date was given
  EXPECT_EQ(CellAt(walk, 6, 6), nullptr);
  EXPECT_EQ(CellAt(walk, 0, 3), nullptr);  // the option labels need extended options
  EXPECT_EQ(CellAt(walk, 0, 5), nullptr);
}

// The option blocks under their labels; the row of the last three follows the longer of the
// balloon and rate-change lists.
TEST_F(Wk1Layout, AmortizationExtendedOptions) {
  SettingsInForce().commas = 0;
  SetExtendedOptions(true);
  PutLoan();
  PutDate(10, 1, 64, MakeDate(2027, 1, 5));
  PutNumber(10, 1, 68, 50);
  for (int n = 1; n <= 3; ++n) {
    PutDate(11, n, 69, MakeDate(2030 + n, 6, 1));
    PutNumber(11, n, 70, 1000.0 * n);
  }
  PutDate(12, 1, 71, MakeDate(2029, 1, 5));
  PutNumber(12, 1, 72, 0.075);
  PutDate(13, 1, 77, MakeDate(2027, 1, 5));
  PutNumber(14, 1, 78, 50000);
  PutNumber(9, 1, 61, 12345.67);
  const Wk1Walk walk = WriteAndWalk(kAMZ);
  // Block 11 has three lines from row 8 and block 12 has one, so the longer ends before row 11.
  // One blank row follows, which puts the shared option row at 12 and the payoff values at 13.
  const int r = 8 + 3 + 1;
  ExpectCells(walk, {{0, 3, 0, 0, "Additional periodic"},
                     {0, 4, 0, 0, "& skipped payments:"},
                     {3, 3, 46392, kWk1DateFormat, ""},
                     {7, 3, 50, kWk1FixedTwoDecimals, ""},
                     {0, 6, 0, 0, "Balloon Payments"},
                     {3, 6, 0, 0, "Rate Changes and Changes in Payment"},
                     {4, 7, 0, 0, "Rate"},
                     {1, 10, 3000, kWk1FixedTwoDecimals, ""},
                     {3, 8, 47123, kWk1DateFormat, ""},
                     {4, 8, 0.075, kWk1PercentFourDecimals, ""},
                     {0, r, 0, 0, "Princ Repaymt Delayed"},
                     {1, r, 46392, kWk1DateFormat, ""},
                     {2, r, 0, 0, "Targeted Principal Reduction"},
                     {3, r, 50000, kWk1FixedTwoDecimals, ""},
                     {5, r, 0, 0, "Date"},
                     {6, r + 1, 12345.67, kWk1FixedTwoDecimals, ""}});
  // The "Date" heading gives no prefix of its own, so this also checks the centred default and
  // that headings are written protected.
  const Wk1Record* heading = CellAt(walk, 3, 7);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->format, kWk1ProtectedLabel);
  EXPECT_EQ(heading->prefix, kWk1Centred);
}

// A rate typed in one form shows in all three; the headings sit two rows below the longer
// payment block.
TEST_F(Wk1Layout, PresentValueFixedAndVariableRates) {
  // The store keeps the rate as a continuous one, about 0.07696 here. The True column shows it
  // unchanged, and the Yield column must show exp(delta) - 1, which is 0.08.
  const double delta = std::log(1.08);  // 8 % a year effective
  for (int n = 1; n <= 2; ++n) PutNumber(1, n, 2, 100.0 * n);
  for (int n = 1; n <= 4; ++n) PutInteger(2, n, 6, 12);
  PutDate(3, 1, 10, MakeDate(2026, 1, 5));
  Put(3, 1, 11, static_cast<CellState>(4)).number = delta;
  Put(3, 1, 14, CellState::kComputed).number = 1234.5;
  Wk1Walk walk = WriteAndWalk(kPVL);
  // Block 2, with four lines from row 3, outlasts the two lines of block 1 and ends before row 7.
  // The headings take rows 8 and 9, and the values start on row 10.
  const int h = 3 + 4 + 1;
  ExpectCells(walk, {{1, 3, 100, Wk1CurrencyFormat(), ""},
                     {1, 4, 200, Wk1CurrencyFormat(), ""},
                     {5, 6, 12, kWk1FixedNoDecimals, ""},
                     {1, h, 0, 0, "True"},
                     {2, h, 0, 0, "Loan"},
                     {0, h + 1, 0, 0, "As of"},
                     {4, h + 1, 0, 0, "Value"},
                     {0, h + 2, 46027, kWk1DateFormat, ""},
                     {1, h + 2, delta, kWk1PercentFourDecimals, ""},
                     {3, h + 2, 0.08, kWk1PercentFourDecimals, ""},
                     {4, h + 2, 1234.5, Wk1CurrencyFormat(), ""}});
  const Wk1Record* loan = CellAt(walk, 2, h + 2);
  ASSERT_NE(loan, nullptr);
  EXPECT_GT(loan->value, delta);  // a nominal rate compounded less often is higher
  EXPECT_LT(loan->value, 0.08);

  // The payment blocks keep their lines, so h still gives the heading row for the second write.
  SetVariableRateMode(true);
  SwapRateTableLines();
  PutDate(3, 1, 10, MakeDate(2026, 1, 5));  // the first rate applies from the start
  Put(3, 1, 11, static_cast<CellState>(2)).number = 0.05;
  Put(4, 1, 15).date = MakeDate(2026, 1, 5);
  Put(4, 1, 16).choice = 1;
  walk = WriteAndWalk(kPVL);
  ExpectCells(walk, {{0, h, 0, 0, "Effective"},
                     {7, h + 1, 0, 0, "Computation"},
                     {1, h + 2, 0.05, kWk1PercentFourDecimals, ""},
                     {6, h + 2, 46027, kWk1DateFormat, ""},
                     {7, h + 2, 0, 0, "SIMPLE"}});
  // The line was given a date, but CellOf writes nothing where ShowsFromStart holds. In the
  // fixed-rate sheet the same place showed 46027.
  EXPECT_EQ(CellAt(walk, 0, h + 2), nullptr);
}

TEST_F(Wk1Layout, ChronologicalPerYearZeroIsLeftBlank) {
  PutDate(7, 1, 42, MakeDate(2026, 1, 5));
  PutInteger(7, 1, 49, 0);
  PutInteger(7, 2, 49, 12);
  const Wk1Walk walk = WriteAndWalk(kCHR);
  ExpectCells(walk, {{0, 3, 46027, kWk1DateFormat, ""}, {7, 4, 12, kWk1FixedNoDecimals, ""}});
  EXPECT_EQ(CellAt(walk, 7, 3), nullptr);
}

TEST_F(Wk1Layout, InvestmentRatesAndLongDepositLists) {
  // Interest is written as stored, 0.06, but inflation is converted to a yearly rate: exp(0.03) -
  // 1, about 0.03045.
  const double interest = 0.06, inflation = 0.03;
  PutNumber(16, 1, 82, 500);
  Put(16, 1, 83).choice = 1;
  PutNumber(18, 1, 92, 70);
  Put(20, 1, 101).number = interest;
  Put(20, 1, 102).number = inflation;
  PutDate(20, 1, 103, MakeDate(2000, 1, 1));
  // One line in each block keeps the usual places: withdrawals at max(13, 3 + 1 + 2) = 13, with
  // their headings two rows above, and rates at 21.
  Wk1Walk walk = WriteAndWalk(kINV);
  ExpectCells(walk, {{1, 3, 500, Wk1CurrencyFormat(), ""},
                     {2, 3, 0, 0, "CONSTANT"},
                     {0, 11, 0, 0, "Withdrawals: single"},
                     {1, 13, 70, Wk1CurrencyFormat(), ""},
                     {1, 21, interest, kWk1PercentFourDecimals, ""},
                     {3, 21, std::exp(inflation) - 1, kWk1PercentFourDecimals, ""},
                     {7, 21, 36526, kWk1DateFormat, ""}});

  // Ten periodic deposits reach row 12: the withdrawals and rates move down instead of
  // overwriting them.
  for (int n = 1; n <= 10; ++n) PutNumber(17, n, 87, n);
  // Now the withdrawals start at 3 + 10 + 2 = 15 and their headings at 13. The rates would need
  // just row 15 + 1 + 1 = 17, so the minimum of 21 still decides their place.
  walk = WriteAndWalk(kINV);
  ExpectCells(walk, {{6, 12, 10, Wk1CurrencyFormat(), ""},
                     {0, 13, 0, 0, "Withdrawals: single"},
                     {1, 15, 70, Wk1CurrencyFormat(), ""},
                     {1, 21, interest, kWk1PercentFourDecimals, ""}});
}

// Every screen and variant with every block full: the file is well formed, no cell is
// written twice and everything lies inside the template's range.
TEST_F(Wk1Layout, EveryScreenFullyFilledIsWellFormed) {
  struct Case {
    ScreenKind screen;
    bool variant;
    int loanMethod;
  } cases[] = {{kPVL, false, 0}, {kPVL, true, 0}, {kCHR, false, 0}, {kMTG, false, 0}, {kAMZ, false, 0},
               {kAMZ, true, 0},  {kINV, false, 0}, {kRBT, false, 3}, {kRBT, false, 1}};
  for (const Case& c : cases) {
    ResetCellStore();
    ResetLayout();
    // WriteAndWalk fails on any message it finds, so one left by an earlier case would be charged
    // to this one.
    reporter_.messages.clear();
    FillScreen(c.screen, c.variant, c.loanMethod);
    for (BlockId b = FirstBlock(c.screen); b <= LastBlock(c.screen); ++b) {
      BlockLines& lines = TheCellStore().Block(b);
      // Stretching comes after the fill, which keeps the filled lines and adds lines behind them,
      // so the blocks below are pushed as far down as they can go.
      if (BlockInfo(b).scrolls) lines.lines.resize(kMaxLines);  // the most lines a block holds
    }
    // The chronological rates convert at the line's own payments per year: a real one.
    for (LineRecord& line : TheCellStore().Block(7).lines) line.cells[49 - 42].integer = 12;
    SCOPED_TRACE(std::string(ScreenCode(c.screen)) + (c.variant ? " variant" : ""));
    const Wk1Walk walk = WriteAndWalk(c.screen);
    size_t written = 0;  // below the template's headings
    for (const Wk1Record& r : walk.records) written += (r.opcode == kWk1OpNumber || r.opcode == kWk1OpLabel) && r.row >= 2;
    // A sheet with nothing but the template would also be well formed; this makes sure that cells
    // were really added.
    EXPECT_GE(written, 5u);
  }
}

}  // namespace
}  // namespace kvx
