// The unknowns of the option blocks (a balloon's amount, a series' amount or end) solved
// over the schedule engine, and the terminating balloon re-solved after a calculation, on
// the loan records and through the screen.
#include "amortization/amz_option_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "amz_screen_fixture.h"
#include "amz_test_loans.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "fincore/schedule.h"
#include "amortization/amz_balloon_adjust.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_schedule.h"
#include "worksheet/cell_access.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

class AmzOptionSolveTest : public ::testing::Test {
 protected:
  AmzOptionSolveTest() : scope_(&reporter) { ResetCalcFlags(); }
  ~AmzOptionSolveTest() override { ResetCalcFlags(); }
  RecordingReporter reporter;

 private:
  ScopedReporter scope_;
};

// 10,000 at 12 % (1 % a month) from 1 January 2026, 12 monthly payments of 800 from 1
// February, with the option blocks on. Without options 1,922.25 is owed at the last
// payment (1 January 2027) and 1,122.25 is left after it.
AmzLoan Short(double ratePercent = 12, bool plusRegular = false) {
  AmzLoan loan = MakeLoan(LoanSettings{}, 10000, ratePercent, 12, 12);
  loan.payment = 800;
  loan.extended = true;
  loan.conv.balloonPlusRegular = plusRegular;
  DeriveAmzWorkingValues(loan);
  return loan;
}

AmzBalloon Balloon(CalDate date, double amount = 0, bool given = false) {
  return AmzBalloon{1, date, amount, given};
}

AmzSeries Series(int line, CalDate start, int count, double amount, bool amountGiven) {
  AmzSeries s;
  s.line = line;
  s.start = start;
  s.perYear = 12;
  s.amount = amount;
  s.amountGiven = amountGiven;
  if (count > 0) {
    s.count = count;
    AddPeriods(start, s.end, 12, count - 1);
    s.termGiven = true;
  }
  return s;
}

TEST_F(AmzOptionSolveTest, BalloonAmountLeavesNothingOwed) {
  struct Case {
    const char* what;
    CalDate date;
    bool plusRegular;
    double amount;  // from the 1 % a month arithmetic of the loan without the balloon
  };
  const Case cases[] = {
      // On the last payment date: the payment that clears the loan, or what is left once
      // the regular payment is made.
      {"last date, balloon includes the payment", MakeDate(2027, 1, 1), false, 1922.2478908},
      {"last date, balloon added to the payment", MakeDate(2027, 1, 1), true, 1122.2478908},
      // On 1 July the 1,122.25 left at the end is worth 1,122.25 / 1.01^6 = 1,057.21; a
      // balloon that includes the regular payment also stands for that day's 800.
      {"mid-loan, balloon includes the payment", MakeDate(2026, 7, 1), false, 1857.2082783},
      {"mid-loan, balloon added to the payment", MakeDate(2026, 7, 1), true, 1057.2082783},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AmzLoan loan = Short(12, c.plusRegular);
    loan.options.balloons.push_back(Balloon(c.date));
    ASSERT_TRUE(SolveBalloon(loan, 0));
    EXPECT_TRUE(loan.options.balloons[0].amountGiven);
    EXPECT_NEAR(loan.options.balloons[0].amount, c.amount, 0.006);
    EXPECT_NEAR(FinalBalance(loan), 0, 0.006);
  }
  // A typed payment rounds the interest of each period, and the balloon to the cent.
  AmzLoan typed = Short();
  typed.rounding = true;
  typed.options.balloons.push_back(Balloon(MakeDate(2027, 1, 1)));
  ASSERT_TRUE(SolveBalloon(typed, 0));
  const double cents = typed.options.balloons[0].amount * 100;
  EXPECT_NEAR(cents, std::round(cents), 1e-6);
  EXPECT_NEAR(typed.options.balloons[0].amount, 1922.25, 0.05);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AmzOptionSolveTest, SeriesAmountLeavesNothingOwed) {
  // 12,000 lent: twelve payments of 800, a balloon of 1,000 on 10 June and a series of
  // three 100s from 15 March leave 1,100 for four payments from 15 April.
  const auto loanAt = [](double ratePercent) {
    AmzLoan loan = Short(ratePercent);
    loan.amount = 12000;
    loan.options.balloons.push_back(Balloon(MakeDate(2026, 6, 10), 1000, true));
    loan.options.series[0] = Series(1, MakeDate(2026, 3, 15), 3, 100, true);
    loan.options.series[1] = Series(2, MakeDate(2026, 4, 15), 4, 0, false);
    loan.options.seriesCount = 2;
    DeriveAmzWorkingValues(loan);
    return loan;
  };
  // At a zero rate the start value (A - nP - balloons - other series) / count is the
  // answer itself: nothing is owed with it.
  AmzLoan free = loanAt(0);
  ASSERT_TRUE(SolveSeriesAmount(free, 1));
  EXPECT_EQ(free.options.series[1].amount, 275.0);
  EXPECT_TRUE(free.options.series[1].amountGiven);

  AmzLoan charged = loanAt(12);
  ASSERT_TRUE(SolveSeriesAmount(charged, 1));
  EXPECT_GT(charged.options.series[1].amount, 275.0) << "interest makes each payment larger";
  EXPECT_NEAR(FinalBalance(charged), 0, 0.005);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AmzOptionSolveTest, SeriesEndLandsOnItsScheduleAtTheNearestPayment) {
  const CalDate start = MakeDate(2026, 3, 15);
  AmzLoan loan = Short(12, /*plusRegular=*/true);
  loan.options.series[0] = Series(1, start, 0, 150, true);
  loan.options.seriesCount = 1;
  ASSERT_TRUE(SolveSeriesEnd(loan, 0));
  const AmzSeries& s = loan.options.series[0];
  ASSERT_TRUE(s.termGiven);
  EXPECT_EQ(s.end.day, 15) << "on the series' own schedule";
  // The count includes the start: March to the end month, both counted.
  const int months = (s.end.year - start.year) * 12 + s.end.month - start.month;
  EXPECT_EQ(s.count, months + 1);
  EXPECT_EQ(FinalScheduleDate(loan), CompareDates(s.end, loan.last) > 0 ? s.end : loan.last);
  // The nearest payment: one series payment fewer or more leaves more owed either way.
  const auto owed = [&loan](int count) {
    AmzLoan trial = loan;
    trial.options.series[0].count = count;
    AddPeriods(trial.options.series[0].start, trial.options.series[0].end, 12, count - 1);
    return std::fabs(FinalBalance(trial));
  };
  EXPECT_LT(owed(s.count), owed(s.count - 1));
  EXPECT_LT(owed(s.count), owed(s.count + 1));
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AmzOptionSolveTest, SeriesEndThatCannotBeFoundStopsWithItsMessage) {
  struct Case {
    const char* what;
    double ratePercent;
    double amount;
    const char* message;
  };
  const Case cases[] = {
      // The regular payments leave about 1,060 to pay: less than one payment of 5,000.
      {"more than is left to pay", 12, 5000,
       "Principal is more than covered by fixed payments - duration is \"negative\"."},
      {"no interest to tell one end from another", 0, 50,
       "Rate too small to determine duration of extra payments."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCalcFlags();
    reporter.messages.clear();
    AmzLoan loan = Short(c.ratePercent, true);
    loan.amount = c.ratePercent == 0 ? 10000 : loan.amount;
    loan.options.series[0] = Series(1, MakeDate(2026, 3, 15), 0, c.amount, true);
    loan.options.seriesCount = 1;
    EXPECT_FALSE(SolveSeriesEnd(loan, 0));
    EXPECT_TRUE(CalcStopped());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], c.message);
    EXPECT_FALSE(loan.options.series[0].termGiven);
  }
}

// The same through the screen with its option area.
class AmzOptionScreenTest : public AmzScreenFixture {
 protected:
  void SetUp() override {
    AmzScreenFixture::SetUp();
    ToggleExtendedOptions();
  }
  void TypeAt(ColumnId column, int line, const std::string& text) {
    BeginKeyCommand();
    ASSERT_FALSE(EntryFailed(AcceptEntry(BlockOfColumn(column), line, column, text))) << column;
  }
  // 10,000 at 12 % from 1 January 2026, payments of 800 from 1 February; 12 of them
  // unless the term is wanted.
  void TypeLoan(bool term = true) {
    Type(kAmzAmount, "10000");
    Type(kAmzLoanDate, "1/1/26");
    Type(kAmzRate, "12");
    Type(kAmzFirst, "2/1/26");
    if (term) Type(kAmzPeriods, "12");
    Type(kAmzPayment, "800");
  }
  double Number(ColumnId column, int line) { return ReadNumber(BlockOfColumn(column), line, column).value; }
  CellState StateAt(ColumnId column, int line) {
    const Cell* c = FindCell(BlockOfColumn(column), line, column);
    return c == nullptr ? CellState::kEmpty : c->state;
  }
  int DatedBalloons() {
    int n = 0;
    for (int line = 1; line <= LineCount(kAmzBalloonBlock); ++line)
      if (ReadDate(kAmzBalloonBlock, line, kAmzBalloonDate).state != CellState::kEmpty) ++n;
    return n;
  }
};

TEST_F(AmzOptionScreenTest, BalloonWithoutAmountIsSolvedIntoItsCell) {
  TypeLoan();
  TypeAt(kAmzBalloonDate, 1, "1/1/27");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_FALSE(CalcStopped());
  EXPECT_EQ(StateAt(kAmzBalloonAmount, 1), CellState::kComputed);
  EXPECT_NEAR(Number(kAmzBalloonAmount, 1), 1922.25, 0.05);
  EXPECT_EQ(DatedBalloons(), 1) << "the solved balloon is the terminating one";
}

TEST_F(AmzOptionScreenTest, SeriesEndAsksForTheBalloonSetting) {
  struct Case {
    YesNo answer;
    bool solved;
  };
  for (const Case c : {Case{YesNo::kNo, false}, Case{YesNo::kYes, true}}) {
    SCOPED_TRACE(c.solved ? "yes" : "no");
    ResetCellStore();
    ResetSettingsInForce();
    PaintAmzScreen(true);
    reporter_.messages.clear();
    reporter_.questions.clear();
    TypeLoan();
    TypeAt(kAmzSeriesStart, 1, "3/15/26");
    TypeAt(kAmzSeriesAmount, 1, "150");
    reporter_.answers.push_back(c.answer);
    Command(kScreenCalculate);
    ASSERT_EQ(reporter_.questions.size(), 1u);
    EXPECT_EQ(reporter_.questions[0], "Must set \"Balloon includes regular payment\" to \"NO\".  OK? ");
    EXPECT_TRUE(reporter_.messages.empty()) << "a no ends the solve without a message";
    EXPECT_EQ(SettingsInForce().balloonAddedOn, c.solved ? 1 : 0);
    EXPECT_EQ(CalcStopped(), !c.solved);
    EXPECT_EQ(StateAt(kAmzSeriesEnd, 1), c.solved ? CellState::kComputed : CellState::kEmpty);
    EXPECT_EQ(StateAt(kAmzSeriesCount, 1), c.solved ? CellState::kComputed : CellState::kEmpty);
    if (c.solved) {
      EXPECT_EQ(ReadDate(kAmzSeriesBlock, 1, kAmzSeriesEnd).date.day, 15);
    }
  }
}

// The term found, the final odd payment is shown as a balloon on the last date. It differs
// from the regular payment, so the rest of the calculation does not count it; calculated
// again, it is found again on the same line.
TEST_F(AmzOptionScreenTest, TermSolveShowsTheTerminatingBalloon) {
  TypeLoan(/*term=*/false);
  Type(kAmzPayment, "1000");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  const CalDate last = ReadDate(kAmzTermsBlock, 1, kAmzLast).date;
  EXPECT_EQ(Number(kAmzPeriods, 1), 11);
  EXPECT_EQ(ReadDate(kAmzBalloonBlock, 1, kAmzBalloonDate).date, last);
  EXPECT_EQ(StateAt(kAmzBalloonDate, 1), CellState::kComputed);
  EXPECT_EQ(StateAt(kAmzBalloonAmount, 1), CellState::kComputed);
  // After ten payments of 1,000, 584.01 is owed: with a month's interest, 589.85.
  const double finalPayment = Number(kAmzBalloonAmount, 1);
  EXPECT_NEAR(finalPayment, 589.85, 0.005);
  Command(kScreenCalculate);
  EXPECT_EQ(DatedBalloons(), 1);
  EXPECT_DOUBLE_EQ(Number(kAmzBalloonAmount, 1), finalPayment);
  EXPECT_EQ(Number(kAmzPeriods, 1), 11);
}

// A typed balloon on the last date that does not end the loan is adjusted with a note,
// which does not stop the calculation: the payoff line is still answered.
TEST_F(AmzOptionScreenTest, TypedTerminatingBalloonIsAdjustedWithANote) {
  TypeLoan();
  TypeAt(kAmzBalloonDate, 1, "1/1/27");
  TypeAt(kAmzBalloonAmount, 1, "2000");
  Type(kAmzPayoffDate, "7/1/26");
  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0],
            "Please note that the amount of your terminating balloon has been ajusted.");
  EXPECT_FALSE(CalcStopped());
  EXPECT_EQ(StateAt(kAmzBalloonAmount, 1), CellState::kComputed);
  EXPECT_NEAR(Number(kAmzBalloonAmount, 1), 1922.25, 0.05);
  EXPECT_EQ(State(kAmzPayoffBalance), CellState::kComputed);

  // A balloon that already ends the loan to within a dollar stays as typed, silently.
  reporter_.messages.clear();
  TypeAt(kAmzBalloonAmount, 1, "1922");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_EQ(StateAt(kAmzBalloonAmount, 1), CellState::kInput);
  EXPECT_EQ(Number(kAmzBalloonAmount, 1), 1922);
}

}  // namespace
}  // namespace kvx
