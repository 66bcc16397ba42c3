// The arbitrary loan screen's calculation on the worksheet model: what it reads as given,
// the date checks and their messages, the cells it writes, the table command and Enter.
#include "arbitrary/rbt_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arbitrary/rbt_enter.h"
#include "rbt_fixture.h"

namespace kvx {
namespace {

using RbtCalcTest = RbtFixture;

// 10,000 at 12 % from 1 January 2024 on the 360 basis, paying 50 on 1 February and 300 on
// 1 March (the ledgers are worked by hand in rbt_ledger_test.cpp): pmt-to-pmt ends at
// 9,850.50 and keeps no exempt portion; the US rule ends at 9,850.00 with 50 exempt after
// the short payment and none after the next.
TEST_F(RbtCalcTest, LedgerIsWrittenAsComputedCells) {
  struct Case {
    int method;
    double balance1, balance2;
    bool exemptShown;
    double exempt1;
  };
  for (const Case& c : {Case{kMethodPaymentToPayment, 10050, 9850.50, false, 0},
                        Case{kMethodUsRule, 10050, 9850, true, 50}}) {
    ResetCellStore();
    Originate(c.method);
    Line(1, MakeDate(2024, 2, 1), 50);
    WriteNumber(1, kRbtRate, CellState::kInput, 0.12);
    Line(2, MakeDate(2024, 3, 1), 300);  // no rate: it takes line 1's
    Command(kScreenCalculate);
    ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
    EXPECT_NEAR(At(1, kRbtNewBalance).value, c.balance1, 1e-6) << c.method;
    EXPECT_NEAR(At(2, kRbtNewBalance).value, c.balance2, 1e-6) << c.method;
    EXPECT_NEAR(At(1, kRbtInterest).value, 100, 1e-6);
    EXPECT_NEAR(At(1, kRbtPrincipal).value, -50, 1e-6);
    for (ColumnId col : {kRbtNewBalance, kRbtInterest, kRbtPrincipal})
      EXPECT_EQ(At(2, col).state, CellState::kComputed) << col;
    EXPECT_EQ(At(2, kRbtPayment).state, CellState::kInput);
    EXPECT_EQ(At(2, kRbtRate).state, CellState::kDefault);
    EXPECT_DOUBLE_EQ(At(2, kRbtRate).value, 0.12);
    EXPECT_EQ(At(1, kRbtExempt).state == CellState::kComputed, c.exemptShown) << c.method;
    if (c.exemptShown) {
      EXPECT_NEAR(At(1, kRbtExempt).value, c.exempt1, 1e-6);
    }
  }
}

// A line given by its new balance gets its payment; the next calculation forgets the
// computed payment and finds it again (the new balance stays the given value).
TEST_F(RbtCalcTest, NewBalanceGivenGetsThePayment) {
  Originate(kMethodPaymentToPayment);
  Line(1, MakeDate(2024, 2, 1), 0, true);
  for (int round = 0; round < 2; ++round) {
    Command(kScreenCalculate);
    EXPECT_NEAR(At(1, kRbtPayment).value, 10100, 1e-6);
    EXPECT_EQ(At(1, kRbtPayment).state, CellState::kComputed);
    EXPECT_EQ(At(1, kRbtNewBalance).state, CellState::kInput);
  }
}

// The two date checks: each stops the calculation with its one message and the cell error
// on the later date, before anything is computed.
TEST_F(RbtCalcTest, DatesBeforeTheLoanOrOutOfOrderStop) {
  struct Case {
    const char* name;
    std::vector<CalDate> dates;
    std::string message;
    int errorLine;
  };
  const Case cases[] = {
      {"first before loan", {MakeDate(2023, 12, 31), MakeDate(2024, 2, 1)},
       "Your first payment must not come BEFORE your loan date.", 1},
      {"out of order", {MakeDate(2024, 2, 1), MakeDate(2024, 4, 1), MakeDate(2024, 3, 1)},
       "Your dates are out of order, lines 2 and 3.", 3},
  };
  for (const Case& c : cases) {
    ResetCellStore();
    ResetCalcFlags();
    reporter_ = RecordingReporter{};
    Originate(kMethodPaymentToPayment);
    for (size_t i = 0; i < c.dates.size(); ++i) {
      Line(static_cast<int>(i) + 1, c.dates[i], 100);
      WriteNumber(static_cast<int>(i) + 1, kRbtRate, CellState::kInput, 0.12);
    }
    Command(kScreenCalculate);
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{c.message}) << c.name;
    ASSERT_EQ(reporter_.cellErrors.size(), 1u) << c.name;
    EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(int{kRbtDate}, c.errorLine)) << c.name;
    EXPECT_EQ(At(1, kRbtInterest).state, CellState::kEmpty) << c.name;
    EXPECT_TRUE(CalcStopped());
  }
}

// Equal dates are in order.
TEST_F(RbtCalcTest, EqualDatesAreInOrder) {
  Originate(kMethodPaymentToPayment);
  Line(1, MakeDate(2024, 2, 1), 50);
  Line(2, MakeDate(2024, 2, 1), 50);
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_NEAR(At(2, kRbtNewBalance).value, 10000, 1e-6);
}

// A special charge counts only when it was typed: the hidden default, or a value that
// came in any other state, is no charge.
TEST_F(RbtCalcTest, SpecialChargeCountsOnlyWhenTyped) {
  struct Case {
    CellState state;
    double balance;
  };
  for (const Case& c : {Case{CellState::kInput, 9920}, Case{CellState::kDefault, 9900}}) {
    ResetCellStore();
    Originate(kMethodPaymentToPayment);
    Line(1, MakeDate(2024, 2, 1), 200);
    WriteNumber(1, kRbtSpecial, c.state, 20);
    Command(kScreenCalculate);
    EXPECT_NEAR(At(1, kRbtNewBalance).value, c.balance, 1e-6) << int(c.state);
  }
}

// An incomplete ledger computes what it can: the lines down to the first incomplete one,
// or nothing at all without a complete origination, which the calculate key then says.
TEST_F(RbtCalcTest, IncompleteLedgerComputesWhatItCan) {
  struct Case {
    const char* name;
    void (*spoil)();
    int computedLines;
  };
  const Case cases[] = {
      {"line 2 without payment or balance",
       [] { ClearCell(kRbtLedgerBlock, 2, kRbtPayment); }, 1},
      {"line 1 without a date", [] { ClearCell(kRbtLedgerBlock, 1, kRbtDate); }, 0},
      {"origination without a rate", [] { ClearCell(kRbtOriginationBlock, 1, kRbtLoanRate); }, 0},
      {"schedule without its first date",
       [] {
         WriteChoice(1, kRbtMethod, CellState::kInput, kMethodSkipPayment);
         ClearCell(kRbtOriginationBlock, 1, kRbtFirstScheduled);
       },
       0},
  };
  for (const Case& c : cases) {
    ResetCellStore();
    ResetCalcFlags();  // the message of the case before stopped the writes
    Originate(kMethodPaymentToPayment);
    for (int line = 1; line <= 3; ++line) Line(line, MakeDate(2024, 1 + line, 1), 100);
    c.spoil();
    reporter_.messages.clear();
    Command(kScreenCalculate);
    if (c.computedLines > 0) {
      EXPECT_TRUE(reporter_.messages.empty()) << c.name;
    } else {
      EXPECT_EQ(reporter_.messages, std::vector<std::string>{"Insufficient data on screen - no balance can be calculated."})
          << c.name;
    }
    for (int line = 1; line <= 3; ++line)
      EXPECT_EQ(At(line, kRbtInterest).state == CellState::kComputed, line <= c.computedLines)
          << c.name << " line " << line;
  }
}

// The screen's 365 basis counts each calendar year by its own length: 10,000 at 10 %
// pmt-to-pmt from 1 December 2023 to 1 February 2024 is 10,000 x 10 % x (31/365 + 31/366)
// = 169.63.
TEST_F(RbtCalcTest, Basis365CountsEachYearByItsLength) {
  SettingsInForce().basis = 0;
  Originate(kMethodPaymentToPayment, 10000, MakeDate(2023, 12, 1), 0.10);
  Line(1, MakeDate(2024, 2, 1), 0);
  Command(kScreenCalculate);
  EXPECT_NEAR(At(1, kRbtInterest).value, 169.63, 1e-6);
}

RbtLedger g_tabled;
int g_tables = 0;
void RecordTable(const RbtLedger& l) {
  g_tabled = l;
  ++g_tables;
}

// The table command calculates and hands the ledger over; fewer than two lines is not
// enough; a calculation that stopped has shown its one message and makes no table.
TEST_F(RbtCalcTest, TableCommandHandsTheLedgerOver) {
  TheRbtHooks().table = &RecordTable;
  struct Case {
    const char* name;
    std::vector<CalDate> dates;
    std::vector<std::string> messages;
    int tables;
  };
  const Case cases[] = {
      {"two lines", {MakeDate(2024, 2, 1), MakeDate(2024, 3, 1)}, {}, 1},
      {"one line", {MakeDate(2024, 2, 1)}, {"Data on screen is not complete."}, 0},
      {"out of order", {MakeDate(2024, 3, 1), MakeDate(2024, 2, 1)}, {"Your dates are out of order, lines 1 and 2."}, 0},
  };
  for (const Case& c : cases) {
    ResetCellStore();
    ResetCalcFlags();
    reporter_ = RecordingReporter{};
    g_tables = 0;
    Originate(kMethodSkipPayment);
    for (size_t i = 0; i < c.dates.size(); ++i) Line(static_cast<int>(i) + 1, c.dates[i], 100);
    Command(kScreenTable);
    EXPECT_EQ(reporter_.messages, c.messages) << c.name;
    EXPECT_EQ(g_tables, c.tables) << c.name;
  }
  // The ledger of the two lines: the origination, both lines, all charges zero.
  EXPECT_EQ(g_tabled.lines, 2);
  EXPECT_EQ(g_tabled.origination.method, kMethodSkipPayment);
  EXPECT_TRUE(g_tabled.allChargesZero);
  ASSERT_EQ(g_tabled.rows.size(), 2u);
  EXPECT_NEAR(g_tabled.rows[1].newBalance, 10000, 1e-6);  // each 100 pays the month's interest
}

// Enter moves the cursor on; it calculates first when a calculation is requested, and a
// calculation that stopped leaves the cursor on the refused cell.
TEST_F(RbtCalcTest, EnterCalculatesWhenRequestedThenMovesOn) {
  Originate(kMethodPaymentToPayment);
  Line(1, MakeDate(2024, 2, 1), 50);
  const BlockRecord ledger = BlockInfo(kRbtLedgerBlock);
  console_.SetCursor(ledger.topRow + 1, ColumnInfo(kRbtPayment).left);

  ClearWorksheetFlag(kFlagCalcRequested);
  SendScreenCommand(kRBT, kScreenLineDone);
  EXPECT_EQ(At(1, kRbtInterest).state, CellState::kEmpty);
  ASSERT_EQ(reporter_.cursorMoves.size(), 1u);
  EXPECT_EQ(reporter_.cursorMoves[0], std::make_pair(int{kRbtRate}, 1));

  Command(kScreenLineDone);
  EXPECT_EQ(At(1, kRbtInterest).state, CellState::kComputed);
  EXPECT_EQ(reporter_.cursorMoves.size(), 2u);

  Line(2, MakeDate(2024, 1, 15), 50);
  Command(kScreenLineDone);
  EXPECT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.cursorMoves.size(), 2u);
}

TEST(RbtEnterMove, NextCellThenTheNextLine) {
  struct Case {
    int method;
    ColumnId column;
    int line;
    RbtCursorMove to;
  };
  const Case cases[] = {
      {kMethodPaymentToPayment, kRbtAmount, 1, {kRbtLoanDate, 1}},
      {kMethodPaymentToPayment, kRbtMethod, 1, {kRbtDate, 1}},
      {kMethodPeriodic, kRbtMethod, 1, {kRbtPerYear, 1}},
      {kMethodPeriodic, kRbtFirstScheduled, 1, {kRbtDate, 1}},
      {kMethodPaymentToPayment, kRbtDate, 4, {kRbtPayment, 4}},
      {kMethodPaymentToPayment, kRbtNewBalance, 4, {kRbtDate, 5}},
      {kMethodUsRule, kRbtNewBalance, 4, {kRbtExempt, 4}},
      {kMethodUsRule, kRbtExempt, 4, {kRbtDate, 5}},
      {kMethodUsRule, 57, 1, {}},
  };
  for (const Case& c : cases) {
    CatalogueLayout layout;
    layout.loanMethod = c.method;
    EXPECT_EQ(RbtEnterMove(c.column, c.line, layout), c.to) << c.method << " " << c.column;
  }
}

}  // namespace
}  // namespace kvx
