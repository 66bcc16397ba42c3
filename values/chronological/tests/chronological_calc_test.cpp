// The chronological calculation on the worksheet model: rates, balances, dates and
// periodic amounts solved between dated lines, checked against closed computations made
// here independently of the code's own formulas.
#include "chronological/chronological_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "fincore/safe_math.h"
#include "windows/attributes.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

// Days from 1 January 1970 of a civil date (the proleptic Gregorian count), for checking
// actual day spans without the code's own day numbers.
long CivilDays(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

struct Ymd {
  int y, m, d;
};

class ChronTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&console_);
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetCalcFlags();
    SetColorDisplay(true);
    SetDrawnScreen(kCHR);
  }
  void TearDown() override {
    ResetCalcFlags();
    InstallConsole(previous_);
  }

  static void Date(int line, Ymd d) {
    WriteDate(line, kChronDate, CellState::kInput, MakeDate(d.y, d.m, d.d));
  }
  static void Put(int line, ColumnId c, double v) { WriteNumber(line, c, CellState::kInput, v); }
  static double Get(int line, ColumnId c) { return ReadNumber(kChronBlock, line, c).value; }
  static CellState StateOf(int line, ColumnId c) { return ReadNumber(kChronBlock, line, c).state; }
  static CalDate DateOf(int line) { return ReadDate(kChronBlock, line, kChronDate).date; }
  static bool Empty(int line, ColumnId c) { return StateOf(line, c) == CellState::kEmpty; }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
  Console* previous_ = nullptr;
};

// 1,000 on 1 January 2020 grows to 1,100 on 1 January 2021: the continuous rate is
// ln(1.1) over the span, which is 1 year on 30/360, 366/365.25 years on the 365 basis of
// the value screens and 366/360 years on 365/360.
TEST_F(ChronTest, RateBetweenTwoBalancesOnEachBasis) {
  struct Case {
    uint8_t basis;
    double rate;
  };
  const Case cases[] = {{1, 0.095310}, {0, 0.095115}, {2, 0.093748}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.basis);
    ResetCellStore();
    SettingsInForce().basis = c.basis;
    Date(1, {2020, 1, 1});
    Put(1, kChronPrincipal, 1000);
    Date(2, {2021, 1, 1});
    Put(2, kChronPrincipal, 1100);
    EXPECT_TRUE(CalculateChronological());
    EXPECT_NEAR(Get(1, kChronTrueRate), c.rate, 5e-7);
    EXPECT_EQ(StateOf(1, kChronTrueRate), CellState::kComputed);
    EXPECT_NEAR(Get(1, kChronInterest), 100, 1e-9);
    EXPECT_TRUE(reporter_.messages.empty());
  }
}

// Monthly deposits of 100 from 1 January 2020 on a balance of 10,000 at a continuous 6 %:
// the balance on 1 January 2022 is 10,000 e^(2 delta) plus each of the 24 deposits grown
// over the time left to run. On 30/360 the deposit k runs 2 - k/12 years; in the exact
// setting on the 365 basis each runs its actual days over 365.25.
double BalanceWithDeposits(double delta, bool actualDays) {
  const long end = CivilDays(2022, 1, 1);
  const double whole = actualDays ? (end - CivilDays(2020, 1, 1)) / 365.25 : 2.0;
  double v = 10000 * std::exp(delta * whole);
  for (int k = 0; k < 24; ++k) {
    const double t = actualDays ? (end - CivilDays(2020 + k / 12, 1 + k % 12, 1)) / 365.25 : 2.0 - k / 12.0;
    v += 100 * std::exp(delta * t);
  }
  return v;
}

struct DepositCase {
  const char* name;
  uint8_t basis;
  bool exact;
};
const DepositCase kDepositCases[] = {{"30/360 closed form", 1, false}, {"365 exact", 0, true}};

TEST_F(ChronTest, BalanceAfterPeriodicDepositsMatchesTheSumOfEveryDeposit) {
  for (const DepositCase& c : kDepositCases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    SettingsInForce().basis = c.basis;
    SettingsInForce().exactMethod = c.exact;
    Date(1, {2020, 1, 1});
    Put(1, kChronPrincipal, 10000);
    Put(1, kChronTrueRate, 0.06);
    Put(1, kChronPeriodic, 100);
    Put(1, kChronPerYear, 12);
    Date(2, {2022, 1, 1});
    EXPECT_TRUE(CalculateChronological());
    const double expected = BalanceWithDeposits(0.06, c.exact);
    EXPECT_NEAR(Get(2, kChronPrincipal), expected, 1e-6);
    EXPECT_NEAR(Get(1, kChronSingle), 2400, 1e-9);  // the sum of the 24 deposits
    EXPECT_NEAR(Get(1, kChronInterest), expected - 10000 - 2400, 1e-6);
  }
}

// The same history solved the other ways round gives back what made it: the rate (by
// iteration), the periodic amount and the opening balance.
TEST_F(ChronTest, SolvesEachUnknownOfAHistoryWithDeposits) {
  const double target = BalanceWithDeposits(0.06, false);
  struct Case {
    const char* name;
    bool rate, amount, principal;  // which of them are given
    ColumnId sought;
    double expected;
  };
  const Case cases[] = {
      {"rate", false, true, true, kChronTrueRate, 0.06},
      {"periodic amount", true, false, true, kChronPeriodic, 100},
      {"opening balance", true, true, false, kChronPrincipal, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    ResetCalcFlags();
    reporter_.messages.clear();
    Date(1, {2020, 1, 1});
    if (c.principal) Put(1, kChronPrincipal, 10000);
    if (c.rate) Put(1, kChronTrueRate, 0.06);
    if (c.amount) Put(1, kChronPeriodic, 100);
    Put(1, kChronPerYear, 12);
    Date(2, {2022, 1, 1});
    Put(2, kChronPrincipal, target);
    EXPECT_TRUE(CalculateChronological());
    EXPECT_NEAR(Get(1, c.sought), c.expected, c.sought == kChronTrueRate ? 1e-9 : 1e-6);
    EXPECT_EQ(StateOf(1, c.sought), CellState::kComputed);
    EXPECT_EQ(StateOf(2, kChronPrincipal), CellState::kInput) << "the typed target stays the user's";
    EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  }
}

// Three lines without periodic deposits: the balance is carried down line by line, a
// single deposit on line 2 joins the balance there, and line 3's date is found from its
// balance. Closed form: 5,000 e^(0.05) + 1,000, then grown at 4 % until it reaches 7,000.
TEST_F(ChronTest, CarriesTheBalanceDownAndFindsALaterDate) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 5000);
  Put(1, kChronTrueRate, 0.05);
  Date(2, {2021, 1, 1});
  Put(2, kChronTrueRate, 0.04);
  Put(2, kChronSingle, 1000);
  Put(3, kChronPrincipal, 7000);
  EXPECT_TRUE(CalculateChronological());
  const double p2 = 5000 * std::exp(0.05);
  EXPECT_NEAR(Get(2, kChronPrincipal), p2, 1e-9);
  // ln(7000 / (p2 + 1000)) / 0.04 = 2.8078 years after 1 January 2021 on 30/360: 2 years,
  // 9 months and 20.8 days, which is 22 October 2023.
  const double years = std::log(7000 / (p2 + 1000)) / 0.04;
  EXPECT_NEAR(years * 360, 1010.81, 0.01);
  EXPECT_EQ(DateOf(3), MakeDate(2023, 10, 22));
  EXPECT_EQ(StateOf(3, kChronDate), CellState::kComputed);
}

// A date found forward with periodic deposits lands on a whole day, and the line's typed
// balance is replaced by the balance reached on that day. The target 13,000 is crossed by
// the deposit of 1 August 2021 (12,994.75 before it, 13,094.75 after); the balance a month
// on (13,160.39) is further from the target than the deposit's, so the date is the next
// deposit date, 1 September 2021, with the 20 deposits of months 0..19 grown to month 20.
TEST_F(ChronTest, DateFoundWithDepositsReplacesTheTypedTarget) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 10000);
  Put(1, kChronTrueRate, 0.06);
  Put(1, kChronPeriodic, 100);
  Put(1, kChronPerYear, 12);
  Put(2, kChronPrincipal, 13000);
  EXPECT_TRUE(CalculateChronological()) << (reporter_.messages.empty() ? "" : reporter_.messages[0]);
  EXPECT_EQ(DateOf(2), MakeDate(2021, 9, 1));
  EXPECT_EQ(StateOf(2, kChronDate), CellState::kComputed);
  double reached = 10000 * std::exp(0.06 * 20 / 12.0);
  for (int k = 0; k < 20; ++k) reached += 100 * std::exp(0.06 * (20 - k) / 12.0);
  EXPECT_NEAR(Get(2, kChronPrincipal), reached, 1e-6);
  EXPECT_EQ(StateOf(2, kChronPrincipal), CellState::kDefault) << "the typed target moved";
}

// A rate typed as a Loan rate keeps the number typed when the line's Per Yr changes; its
// continuous (True) rate moves.
TEST_F(ChronTest, TypedLoanRateKeepsItsValueWhenPerYearChanges) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 1000);
  Put(1, kChronPerYear, 12);
  WriteNumber(1, kChronLoanRate, CellState::kInput, EnteredRate(1, kChronLoanRate, 0.10));
  Date(2, {2021, 1, 1});
  ASSERT_TRUE(CalculateChronological());
  const double monthly = Get(1, kChronTrueRate);
  EXPECT_NEAR(monthly, 12 * std::log(1 + 0.10 / 12), 1e-12);

  Put(1, kChronPerYear, 4);
  ASSERT_TRUE(CalculateChronological());
  EXPECT_NEAR(ShownRate(1, kChronLoanRate, Get(1, kChronTrueRate)), 0.10, 1e-12);
  EXPECT_NEAR(Get(1, kChronTrueRate), 4 * std::log(1.025), 1e-12);
  EXPECT_EQ(static_cast<int>(StateOf(1, kChronTrueRate)), 3) << "still typed in Loan form";
}

// A balance that no rate within +-100 % can reach: 200 iterations pass, the message names
// the line and the rate cell stays blank.
TEST_F(ChronTest, RateThatDoesNotConvergeStaysBlank) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 1000);
  Put(1, kChronPeriodic, 100);
  Put(1, kChronPerYear, 12);
  Date(2, {2021, 1, 1});
  Put(2, kChronPrincipal, 0);
  EXPECT_FALSE(CalculateChronological());
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Computation of rate did not converge in line 1.");
  EXPECT_TRUE(Empty(1, kChronTrueRate));
}

// At a zero rate the stream factor is the payment count: 12 deposits of 50 add exactly 600,
// and a date sought at zero rate follows the linear rule.
TEST_F(ChronTest, ZeroRateWithDepositsUsesTheLimitForms) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 1000);
  Put(1, kChronTrueRate, 0);
  Put(1, kChronPeriodic, 50);
  Put(1, kChronPerYear, 12);
  Date(2, {2021, 1, 1});
  EXPECT_TRUE(CalculateChronological());
  EXPECT_DOUBLE_EQ(Get(2, kChronPrincipal), 1600);
  EXPECT_DOUBLE_EQ(Get(1, kChronInterest), 0);

  ResetCellStore();
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 1000);
  Put(1, kChronTrueRate, 0);
  Put(1, kChronPeriodic, 50);
  Put(1, kChronPerYear, 12);
  Put(2, kChronPrincipal, 1600);
  EXPECT_TRUE(CalculateChronological());
  const CalDate d = DateOf(2);
  ASSERT_TRUE(ValidMonth(d));
  // The twelfth deposit is made on 1 December 2020; the balance is 1,600 just after it.
  EXPECT_EQ(d, MakeDate(2020, 12, 2));
  EXPECT_DOUBLE_EQ(Get(2, kChronPrincipal), 1600);
}

// Bad histories: each shows exactly its own message (or cell error) and writes no number
// that is not one.
TEST_F(ChronTest, BadHistoriesReportOnce) {
  struct Line {
    Ymd date;  // year 0: no date
    double principal, rate, single, periodic;
    int perYear;
  };
  constexpr double kNone = kEmptyNumber;
  struct Case {
    const char* name;
    std::vector<Line> lines;
    const char* message;  // "" for a cell error on Per Yr
  };
  const std::vector<Case> cases = {
      {"out of order",
       {{{2021, 1, 1}, 100, 0.05, kNone, kNone, 0}, {{2020, 1, 1}, kNone, kNone, kNone, kNone, 0}},
       "Your dates are out of order, lines 1 and 2."},
      {"same dates, no rate",
       {{{2020, 1, 1}, 100, kNone, kNone, kNone, 0}, {{2020, 1, 1}, 110, kNone, kNone, kNone, 0}},
       "Cannot compute a rate between two dates that are the same, lines 1 and 2."},
      {"over-determined",
       {{{2020, 1, 1}, 100, 0.05, kNone, kNone, 0}, {{2021, 1, 1}, 110, 0.05, kNone, kNone, 0}},
       "Line 1 is over-determined by the line below it."},
      {"same dates, amount unknown: no deposit date to spread it on",
       {{{2020, 1, 1}, 100, 0.05, kNone, kNone, 12}, {{2020, 1, 1}, 110, kNone, kNone, kNone, 0}},
       "Error: The data you have specified contain an inconsistency."},
      {"zero rate, no deposits, date sought",
       {{{2020, 1, 1}, 100, 0, kNone, kNone, 0}, {{0, 0, 0}, 110, kNone, kNone, kNone, 0}},
       "Error - time period too long."},
      {"date behind a sum of deposits",
       {{{2020, 1, 1}, 100, 0.05, 1200, kNone, 12}, {{0, 0, 0}, 2000, kNone, kNone, kNone, 0}},
       "This computation has not been implemented because I thought it was useless."},
      {"periodic deposit without per year",
       {{{2020, 1, 1}, 100, 0.05, kNone, 10, 0}, {{2021, 1, 1}, kNone, kNone, kNone, kNone, 0}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    ResetCalcFlags();
    reporter_ = RecordingReporter{};
    for (size_t k = 0; k < c.lines.size(); ++k) {
      const int n = static_cast<int>(k) + 1;
      const Line& l = c.lines[k];
      if (l.date.y != 0) Date(n, l.date);
      if (l.principal != kNone) Put(n, kChronPrincipal, l.principal);
      if (l.rate != kNone) Put(n, kChronTrueRate, l.rate);
      if (l.single != kNone) Put(n, kChronSingle, l.single);
      if (l.periodic != kNone) Put(n, kChronPeriodic, l.periodic);
      if (l.perYear != 0) Put(n, kChronPerYear, l.perYear);
    }
    EXPECT_FALSE(CalculateChronological());
    if (*c.message == '\0') {
      EXPECT_TRUE(reporter_.messages.empty());
      ASSERT_EQ(reporter_.cellErrors.size(), 1u);
      EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(static_cast<int>(kChronPerYear), 1));
    } else {
      ASSERT_EQ(reporter_.messages.size(), 1u);
      EXPECT_EQ(reporter_.messages[0], c.message);
    }
    for (int n = 1; n <= LineCount(kChronBlock); ++n)
      for (ColumnId col : {kChronPrincipal, kChronTrueRate, kChronSingle, kChronInterest, kChronPeriodic})
        EXPECT_TRUE(std::isfinite(Get(n, col))) << "line " << n << " column " << col;
  }
}

// Two lines on the same date with a rate given show no same-dates message: the balance
// simply carries over with the single deposit added.
TEST_F(ChronTest, SameDateWithARateCarriesTheBalance) {
  Date(1, {2020, 1, 1});
  Put(1, kChronPrincipal, 100);
  Put(1, kChronTrueRate, 0.05);
  Put(1, kChronSingle, 25);
  Date(2, {2020, 1, 1});
  EXPECT_TRUE(CalculateChronological());
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_DOUBLE_EQ(Get(2, kChronPrincipal), 125);
}

}  // namespace
}  // namespace kvx
