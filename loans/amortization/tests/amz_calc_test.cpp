// The amortization screen's command operation on the worksheet model: what the user types,
// what the calculate and Enter keys fill in, and every message the line can give.
#include "amortization/amz_calc.h"

#include <gtest/gtest.h>

#include <string>

#include "amz_screen_fixture.h"
#include "fincore/dates.h"
#include "worksheet/cell_marks.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

constexpr ColumnId kAmount = 50, kLoanDate = 51, kRate = 52, kFirst = 53, kPeriods = 54,
                   kLast = 55, kPerYear = 56, kPayment = 57, kPoints = 58, kApr = 59;

using AmzCalcTest = AmzScreenFixture;

CalDate DateIn(ColumnId column) { return ReadDate(8, 1, column).date; }

// The acceptance run: a 29-year loan solved for its payment, the payment hardened
// and the rate found again from it.
TEST_F(AmzCalcTest, PaymentThenRateFromTheHardenedPayment) {
  Type(kAmount, "243400");
  Type(kLoanDate, "1/15/26");
  Type(kRate, "5.25");
  Type(kFirst, "2/15/26");
  Type(kPeriods, "348");
  Command(kScreenCalculate);
  EXPECT_EQ(Shown(kPayment), "  1,363.29");  // HP 12c user's guide, mortgage example
  EXPECT_EQ(Look(kPayment), 0x70);
  EXPECT_EQ(State(kPayment), CellState::kComputed);
  EXPECT_EQ(DateIn(kLast), MakeDate(2055, 1, 15));
  EXPECT_EQ(State(kLast), CellState::kComputed);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_FALSE(TestWorksheetFlag(kFlagCalcRequested));

  Harden(8, 1, kPayment);
  Type(kRate, "");
  Command(kScreenCalculate);
  EXPECT_EQ(Shown(kRate), " 5.2500");
  EXPECT_EQ(Look(kRate), 0x70);
  EXPECT_EQ(Shown(kPayment), "  1,363.29");
  EXPECT_EQ(Look(kPayment), 0x1F);
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(AmzCalcTest, EnterFillsTheDefaultFirstPayment) {
  struct Case {
    const char* loanDate;
    const char* perYear;  // typed keys; empty keeps the default 12
    CalDate first;
  };
  const Case cases[] = {
      {"3/15/26", "", MakeDate(2026, 5, 1)},
      {"3/1/26", "", MakeDate(2026, 4, 1)},
      {"1/31/26", "", MakeDate(2026, 3, 1)},
      {"3/15/26", "4", MakeDate(2026, 9, 1)},
      // Weekly and biweekly lines pay one period after the loan, never before it.
      {"3/20/26", "52", MakeDate(2026, 3, 27)},
      {"3/20/26", "26", MakeDate(2026, 4, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loanDate) + " per year " + c.perYear);
    ResetCellStore();
    ResetSettingsInForce();
    Paint(true);
    if (*c.perYear != 0) Type(kPerYear, c.perYear);
    Type(kLoanDate, c.loanDate);
    // The cursor rests in the loan date cell, as the key loop leaves it after typing.
    const ColumnRecord at = ColumnInfo(kLoanDate);
    console_.SetCursor(BlockInfo(at.block).bottomRow, at.left);
    const size_t before = reporter_.cursorMoves.size();
    Command(kScreenLineDone);
    ASSERT_EQ(reporter_.cursorMoves.size(), before + 1);
    EXPECT_EQ(reporter_.cursorMoves.back().first, kLoanDate + 1);
    EXPECT_EQ(DateIn(kFirst), c.first);
    EXPECT_EQ(State(kFirst), CellState::kDefault);
  }
  // The look: " 5/ 1/26" in the Default look.
  ResetCellStore();
  Paint(true);
  Type(kLoanDate, "3/15/26");
  Command(kScreenLineDone);
  EXPECT_EQ(Shown(kFirst), " 5/ 1/26");
  EXPECT_EQ(Look(kFirst), 0x1E);
  // A typed first payment stays as it is.
  Type(kFirst, "4/10/26");
  Command(kScreenLineDone);
  EXPECT_EQ(DateIn(kFirst), MakeDate(2026, 4, 10));
}

TEST_F(AmzCalcTest, TermFromEitherOfItsTwoViews) {
  Type(kLoanDate, "1/15/26");
  Type(kFirst, "2/15/26");
  Type(kPeriods, "12");
  Command(kScreenLineDone);
  EXPECT_EQ(DateIn(kLast), MakeDate(2027, 1, 15));
  EXPECT_EQ(State(kLast), CellState::kComputed);

  // A last date off the schedule snaps back onto it for the count.
  Type(kLast, "7/14/26");
  EXPECT_EQ(State(kPeriods), CellState::kEmpty);
  Command(kScreenLineDone);
  EXPECT_EQ(ReadNumber(8, 1, kPeriods).value, 5);
  EXPECT_EQ(State(kPeriods), CellState::kComputed);
  EXPECT_EQ(DateIn(kLast), MakeDate(2026, 7, 14));

  Type(kLast, "1/1/26");
  Command(kScreenLineDone);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Your last payment comes before your first.");
  ASSERT_EQ(reporter_.cellErrors.size(), 1u);
  EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(kLast, 1));
  EXPECT_EQ(State(kPeriods), CellState::kEmpty);
}

TEST_F(AmzCalcTest, EachFaultShowsItsOneMessage) {
  struct Case {
    const char* what;
    const char* amount;
    const char* loanDate;
    const char* rate;
    const char* first;
    const char* periods;
    const char* payment;
    const char* message;  // "" for none
    ColumnId cellError;   // 0 for none
  };
  const Case cases[] = {
      {"one payment", "10000", "1/1/26", "12", "2/1/26", "1", "", "There must be at least two regular payments.", kPeriods},
      {"loan after the first payment", "10000", "3/1/26", "12", "2/1/26", "12", "", "Your dates are out of order.", 0},
      {"payment of one period's interest", "10000", "1/1/26", "12", "2/1/26", "", "100", "Payment amount is too small to compute number of periods.", 0},
      {"two unknowns", "10000", "1/1/26", "", "2/1/26", "12", "", "Insufficient data on screen - no payment can be calculated.", 0},
      {"no loan date", "200000", "", "6.5", "", "360", "", "Insufficient data on screen - no payment can be calculated.", 0},
      {"no first payment, rate sought", "10000", "", "", "", "12", "888.49", "Insufficient data on screen - no rate can be calculated.", 0},
      {"no loan date, amount sought", "", "", "12", "2/1/26", "12", "888.49", "Insufficient data on screen - no amount can be calculated.", 0},
      {"no loan date, term sought", "10000", "", "12", "2/1/26", "", "888.49", "Insufficient data on screen - no term can be calculated.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCellStore();
    Paint(true);
    reporter_.messages.clear();
    reporter_.cellErrors.clear();
    const std::pair<ColumnId, const char*> typed[] = {
        {kAmount, c.amount}, {kLoanDate, c.loanDate}, {kRate, c.rate},
        {kFirst, c.first},   {kPeriods, c.periods},   {kPayment, c.payment}};
    for (const auto& [column, text] : typed) {
      if (*text != 0) Type(column, text);
    }
    Command(kScreenCalculate);
    if (*c.message == 0) {
      EXPECT_TRUE(reporter_.messages.empty());
      EXPECT_FALSE(CalcStopped());
    } else {
      ASSERT_EQ(reporter_.messages.size(), 1u);
      EXPECT_EQ(reporter_.messages[0], c.message);
      EXPECT_TRUE(CalcStopped());
      EXPECT_TRUE(TestWorksheetFlag(kFlagCalcRequested));
    }
    EXPECT_EQ(reporter_.cellErrors.size(), c.cellError != 0 ? 1u : 0u);
    if (c.cellError != 0 && !reporter_.cellErrors.empty()) {
      EXPECT_EQ(reporter_.cellErrors[0].first, c.cellError);
    }
    // A failed solve leaves its target empty.
    EXPECT_EQ(State(kPayment) == CellState::kComputed, false);
  }
}

// The calculate key says what it could not find; Enter, on a line still being filled in,
// only clears the old results.
TEST_F(AmzCalcTest, MissingDataClearsLastResultsAndTheCalculateKeySaysSo) {
  Type(kAmount, "10000");
  Type(kLoanDate, "1/1/26");
  Type(kRate, "12");
  Type(kFirst, "2/1/26");
  Type(kPeriods, "12");
  Command(kScreenCalculate);
  EXPECT_EQ(Shown(kPayment), "    888.49");  // the figure
  Type(kRate, "");
  SetWorksheetFlag(kFlagCalcRequested);
  Command(kScreenLineDone);
  EXPECT_EQ(State(kPayment), CellState::kEmpty);
  EXPECT_EQ(Shown(kPayment), "          ");
  EXPECT_TRUE(reporter_.messages.empty());

  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Insufficient data on screen - no payment can be calculated.");

  // The table command says why nothing can be listed.
  reporter_.messages.clear();
  Command(kScreenTable);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Insufficient data on screen - no table can be calculated.");
}

TEST_F(AmzCalcTest, WeeklyLineLeavesThe360BasisOnce) {
  ASSERT_EQ(SettingsInForce().basis, 1);
  Type(kPerYear, "52");
  Type(kAmount, "5000");
  Type(kLoanDate, "1/2/26");
  Type(kRate, "10");
  Type(kFirst, "1/9/26");
  Type(kPeriods, "104");
  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0],
            "Changing to 365 day basis for weekly/biweekly payments. Any key to continue...");
  EXPECT_EQ(SettingsInForce().basis, 0);
  EXPECT_EQ(console_.Buffer().RowText(25, 1, 17), "  Settings:  365 ");
  EXPECT_EQ(State(kPayment), CellState::kComputed);
  Command(kScreenCalculate);
  EXPECT_EQ(reporter_.messages.size(), 1u);
}

TEST_F(AmzCalcTest, AprOnlyWhenPointsAreTyped) {
  Type(kAmount, "10000");
  Type(kLoanDate, "1/1/26");
  Type(kRate, "12");
  Type(kFirst, "2/1/26");
  Type(kPeriods, "12");
  Command(kScreenCalculate);
  EXPECT_EQ(State(kApr), CellState::kEmpty);
  Type(kPoints, "2");
  Command(kScreenCalculate);
  EXPECT_EQ(State(kApr), CellState::kComputed);
  // 9,800 repaid by 12 payments of 888.4879: a monthly rate of 1.3212 %, found apart by
  // bisection on the sum of the discounted payments.
  EXPECT_EQ(Shown(kApr), "15.8545");
}

TEST_F(AmzCalcTest, TableAndDisclosureFollowTheirCalculation) {
  static int tables, disclosures;
  tables = disclosures = 0;
  TheAmzHooks().table = [] { ++tables; };
  TheAmzHooks().disclosure = [] { ++disclosures; };
  Type(kAmount, "10000");
  Type(kLoanDate, "1/1/26");
  Type(kRate, "12");
  Type(kFirst, "2/1/26");
  Type(kPeriods, "12");
  Command(kScreenTable);  // a calculation was requested: it runs first
  EXPECT_EQ(tables, 1);
  EXPECT_EQ(State(kPayment), CellState::kComputed);
  // Nothing changed since: the table comes straight from the screen.
  CalculateAmortization(kScreenTable);
  EXPECT_EQ(tables, 2);
  EXPECT_EQ(State(kPayment), CellState::kComputed);
  Command(kScreenCompareApr);
  EXPECT_EQ(disclosures, 1);
  // A calculation that stops produces neither.
  Type(kPeriods, "1");
  Command(kScreenTable);
  Command(kScreenCompareApr);
  EXPECT_EQ(tables, 2);
  EXPECT_EQ(disclosures, 1);
}

TEST_F(AmzCalcTest, RegisteredAsTheAmortizationScreen) {
  ClearScreenEntries();
  RegisterAmzScreen();
  const ScreenEntry& e = LookupScreenEntry(kAMZ);
  EXPECT_EQ(e.command, &CalculateAmortization);
  EXPECT_NE(e.paint, nullptr);
  ClearScreenEntries();
}

}  // namespace
}  // namespace kvx
