// The schedule engine on loans with options: the departures each option makes from the
// level loan, the published adjustable-rate example, the US rule, and the level loan as
// the engine's special case.
#include "amortization/amz_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amz_test_loans.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/recording_reporter.h"
#include "fincore/safe_math.h"
#include "amortization/amz_schedule.h"
#include "amortization/amz_solve.h"
#include "amortization/skip_months.h"

namespace kvx {
namespace {

class AmzEngineTest : public ::testing::Test {
 protected:
  AmzEngineTest() : scope_(&reporter) { ResetCalcFlags(); }
  ~AmzEngineTest() override { ResetCalcFlags(); }
  RecordingReporter reporter;

 private:
  ScopedReporter scope_;
};

const LoanSettings k360{};

// 10,000 at 12 % over 12 monthly payments from 1 February 2026, with the option blocks on.
AmzLoan Optioned(AmzLoan loan, const AmzOptions& options) {
  loan.extended = true;
  loan.options = options;
  DeriveAmzWorkingValues(loan);
  return loan;
}
AmzLoan Level(double payment = 888.49) {
  AmzLoan loan = MakeLoan(k360, 10000, 12, 12, 12);
  loan.payment = payment;
  return loan;
}

std::vector<AmzRow> Table(AmzLoan& loan, bool fold = true) {
  std::vector<AmzRow> rows;
  const AmzRowSink sink = [&rows](const AmzRow& r) {
    rows.push_back(r);
    return true;
  };
  AmzRun run;
  run.flags = kRunTable;
  run.fold = fold;
  run.sink = &sink;
  RunSchedule(loan, run);
  return rows;
}

TEST(SkipMonths, MonthsAndRangesWrapThroughDecember) {
  const auto set = [](std::initializer_list<int> months) {
    MonthSet s = 0;
    for (int m : months) s = static_cast<MonthSet>(s | 1u << m);
    return s;
  };
  struct Case {
    const char* text;
    bool ok;
    MonthSet months;
  };
  const Case cases[] = {
      {"6-8", true, set({6, 7, 8})},
      {"11-2", true, set({11, 12, 1, 2})},
      {"3 7,12", true, set({3, 7, 12})},
      {"", true, 0},
      {"13", false, 0},
      {"-3", false, 0},
      {"0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SkipMonths r = ParseSkipMonths(c.text);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.months, c.months);
  }
}

// Without options the engine's periods are the level annuity's: monthly periods are
// twelfths of a year on the 360 basis, and a broken first period runs phi periods. The
// balances agree with the closed schedule to the last digit for every frequency.
TEST_F(AmzEngineTest, EngineWithoutOptionsIsTheClosedSchedule) {
  for (int perYear : {1, 2, 4, 12, 24}) {
    SCOPED_TRACE(perYear);
    LoanSettings s = k360;
    s.prepaid = false;
    AmzLoan closed = MakeLoan(s, 25000, 7.5, perYear, 40, MakeDate(2026, 3, 15), MakeDate(2026, 1, 3));
    ASSERT_TRUE(SolvePayment(closed));
    const AmzLoan engine = Optioned(closed, AmzOptions{});
    EXPECT_NEAR(FinalBalance(engine), FinalBalance(closed), 1e-6);
    EXPECT_NEAR(FinalBalance(closed), 0, 0.005);
  }
}

// The residual the searches ask for walks a loan without options by a shorter road; it
// must land on the engine's balance to the last bit, whatever the conventions.
TEST_F(AmzEngineTest, PlainResidualIsTheEnginesBalance) {
  struct Shape {
    const char* name;
    CalDate loanDate;
  };
  const Shape shapes[] = {{"whole first period", kEmptyDate},
                          {"short first period", MakeDate(2026, 1, 17)},
                          {"long first period", MakeDate(2025, 11, 20)}};
  for (const Shape& shape : shapes) {
    for (DayBasis basis : {DayBasis::k360, DayBasis::k365, DayBasis::k365_360}) {
      for (int perYear : {1, 4, 12, 24, 26, 52}) {
        for (int variant = 0; variant < 6; ++variant) {
          LoanSettings s{basis};
          s.prepaid = variant != 1;
          s.exact = variant == 2;
          s.compounding = variant == 3 ? 64 : 12;  // daily
          AmzLoan loan = MakeLoan(s, 48500, 8.25, perYear, perYear * 3 + 5, MakeDate(2026, 2, 1), shape.loanDate);
          loan.conv.usRule = variant == 4;
          loan.rounding = variant == 5;
          ASSERT_TRUE(SolvePayment(loan));
          loan.payment = std::round(loan.payment * 100) / 100 - 3;  // a balance is left
          SCOPED_TRACE(std::string(shape.name) + ", basis " + std::to_string(static_cast<int>(basis)) + ", " +
                       std::to_string(perYear) + " a year, variant " + std::to_string(variant));
          EXPECT_EQ(FinalBalance(loan), RunSchedule(loan, AmzRun{}).balance);
        }
      }
    }
  }
}

// HP 12c Platinum reference guide, adjustable-rate example: 50,000 at 11.5 % over 360
// months with the typed payment 495.15; at 11.75 % from the 36th payment on, the 324
// payments left become 504.35.
TEST_F(AmzEngineTest, RateChangeReamortizesThePaymentsThatRemain) {
  AmzLoan base = MakeLoan(k360, 50000, 11.5, 12, 360);
  base.payment = 495.15;
  base.rounding = true;
  AmzOptions o;
  AmzRateChange change;
  change.date = AmzPaymentDate(base, 36);
  change.rate = RateEntry(RateColumn::kAmzRate, 0.1175, 12, base.conv);
  change.rateGiven = true;
  o.changes.push_back(change);
  AmzLoan loan = Optioned(base, o);
  const std::vector<AmzRow> rows = Table(loan);
  ASSERT_GE(rows.size(), 37u);
  EXPECT_NEAR(rows[35].balance, 49316.73, 0.001);
  EXPECT_DOUBLE_EQ(rows[35].payment, 495.15);
  const AmzRateChange& done = loan.options.changes[0];
  EXPECT_TRUE(done.paymentSolved);
  EXPECT_DOUBLE_EQ(done.payment, 504.35);
  EXPECT_DOUBLE_EQ(rows[36].payment, 504.35);
  // The loan's own terms are as they were; the table ends with the 360th payment, the
  // cents the rounded payments leave over still owed (a terminating balloon takes them).
  EXPECT_DOUBLE_EQ(loan.payment, 495.15);
  EXPECT_EQ(rows.size(), 360u);
  EXPECT_LT(std::fabs(rows.back().balance), 10);
  EXPECT_TRUE(reporter.messages.empty());
}

// A new payment with the rate left open: the rate is the one at which that payment pays
// off what is owed at the change.
TEST_F(AmzEngineTest, RateChangeSolvesTheRateOfANewPayment) {
  AmzOptions o;
  AmzRateChange change;
  change.date = MakeDate(2026, 6, 15);
  change.payment = 1000;
  change.paymentGiven = true;
  o.changes.push_back(change);
  AmzLoan loan = Optioned(Level(), o);
  ASSERT_TRUE(RunSchedule(loan, AmzRun{kRunChanges}).failed == false);
  const AmzRateChange& done = loan.options.changes[0];
  ASSERT_TRUE(done.rateSolved);
  // Six payments of 1,000 after the five of 888.49 leave nothing owed at the found rate.
  AmzLoan check = loan;
  check.options.changes[0].rateSolved = false;
  EXPECT_NEAR(RunSchedule(check, AmzRun{kRunChanges}).balance, 0, 0.005);
  EXPECT_GT(done.rate, 0.12);
}

TEST_F(AmzEngineTest, EachOptionChangesThePaymentsAsItSays) {
  struct Case {
    const char* what;
    AmzOptions options;
    bool plusRegular;
    // Expected paid amount of rows 1..4 (negative: the period's interest).
    std::vector<double> paid;
  };
  const AmzLoan level = Level();
  AmzOptions interestOnly;
  interestOnly.interestOnlyUntil = AmzPaymentDate(level, 3);
  AmzOptions target;
  target.principalTarget = 1000;
  AmzOptions skipped;  // a series of 0 on payments 2 and 3
  skipped.series[0] = AmzSeries{1, AmzPaymentDate(level, 2), AmzPaymentDate(level, 3), 2, 12, 0, true, true};
  skipped.seriesCount = 1;
  AmzOptions extra;  // 100 more with payments 2 and 3
  extra.series[0] = AmzSeries{1, AmzPaymentDate(level, 2), AmzPaymentDate(level, 3), 2, 12, 100, true, true};
  extra.seriesCount = 1;
  AmzOptions months;
  months.skipMonths = ParseSkipMonths("3-4").months;  // payments 2 and 3 (March, April)
  const double p = 888.49;
  const Case cases[] = {
      {"interest only before the 3rd payment", interestOnly, false, {-1, -1, p, p}},
      {"principal target above the regular principal", target, false, {1100, 1090, 1080, 1070}},
      {"a series of 0 with the balloon setting that includes the payment", skipped, false, {p, 0, 0, p}},
      {"a series of 0 added to the payment", skipped, true, {p, p, p, p}},
      {"an additional series", extra, true, {p, p + 100, p + 100, p}},
      {"an additional series standing for the payment", extra, false, {p, 100, 100, p}},
      {"no payment in March and April", months, false, {p, 0, 0, p}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AmzLoan loan = Optioned(level, c.options);
    loan.conv.balloonPlusRegular = c.plusRegular;
    const std::vector<AmzRow> rows = Table(loan);
    ASSERT_GE(rows.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k + 1);
      const double expected = c.paid[k] < 0 ? rows[k].interest : c.paid[k];
      EXPECT_NEAR(rows[k].payment, expected, 1e-9);
      EXPECT_TRUE(rows[k].regular);
    }
  }
  // Interest only: the balance stays whole until principal starts coming back.
  AmzLoan loan = Optioned(level, interestOnly);
  const std::vector<AmzRow> rows = Table(loan);
  EXPECT_NEAR(rows[1].balance, 10000, 1e-9);
  EXPECT_NEAR(rows[1].payment, 100, 1e-9);
}

// The payment solve over the engine: interest only for two payments leaves ten level
// payments from one period before the third, the level annuity of 10,000 over 10 at 1 %.
TEST_F(AmzEngineTest, PaymentSolvedOverTheOptions) {
  AmzOptions o;
  const AmzLoan level = Level();
  o.interestOnlyUntil = AmzPaymentDate(level, 3);
  AmzLoan loan = Optioned(level, o);
  EXPECT_EQ(loan.amortizing, 10);
  ASSERT_TRUE(SolvePayment(loan));
  EXPECT_NEAR(loan.payment, 100 / (1 - std::pow(1.01, -10)), 0.005);

  // A balloon of 2,000 standing for the last payment: the other 11 pay the rest.
  AmzOptions b;
  b.balloons.push_back(AmzBalloon{1, level.last, 2000, true});
  AmzLoan withBalloon = Optioned(level, b);
  ASSERT_TRUE(SolvePayment(withBalloon));
  const double a11 = (1 - std::pow(1.01, -11)) / 0.01;
  EXPECT_NEAR(withBalloon.payment, (10000 - 2000 * std::pow(1.01, -12)) / a11, 0.005);
  EXPECT_TRUE(reporter.messages.empty());
}

// A payment that overpays what is owed takes only the balance and ends the loan.
TEST_F(AmzEngineTest, NegativeBalanceIsFoldedIntoThePaymentThatEndsTheLoan) {
  AmzOptions o;
  const AmzLoan level = Level();
  o.balloons.push_back(AmzBalloon{1, AmzPaymentDate(level, 3), 9000, true});
  AmzLoan loan = Optioned(level, o);
  const std::vector<AmzRow> rows = Table(loan);
  ASSERT_EQ(rows.size(), 3u);
  const double owed = (10000 * 1.01 - 888.49) * 1.01 - 888.49;
  EXPECT_NEAR(rows[2].payment, owed * 1.01, 1e-9);
  EXPECT_EQ(rows[2].balance, 0);

  // The term search ends the loan there too.
  AmzLoan term = loan;
  term.periods = 0;
  term.last = kEmptyDate;
  ASSERT_TRUE(SolveTerm(term));
  EXPECT_EQ(term.periods, 3);
  EXPECT_EQ(term.last, AmzPaymentDate(level, 3));
}

// Under the US rule unpaid interest earns none; while every payment covers its interest
// the two rules give the same schedule.
TEST_F(AmzEngineTest, UsRuleDiffersOnlyWhenPaymentsFallShort) {
  for (double payment : {888.49, 50.0}) {
    SCOPED_TRACE(payment);
    AmzLoan actuarial = Optioned(Level(payment), AmzOptions{});
    AmzLoan us = actuarial;
    us.conv.usRule = true;
    const std::vector<AmzRow> a = Table(actuarial, false);
    const std::vector<AmzRow> u = Table(us, false);
    ASSERT_EQ(a.size(), u.size());
    if (payment > 100) {
      for (size_t k = 0; k < a.size(); ++k) EXPECT_DOUBLE_EQ(a[k].balance, u[k].balance);
      continue;
    }
    // 50 a month against 100 of interest: 50 unpaid each month.
    EXPECT_DOUBLE_EQ(a[1].balance, 10100.5);  // 10,050 earns 100.50
    EXPECT_DOUBLE_EQ(u[1].balance, 10100);    // only the 10,000 earns
    EXPECT_DOUBLE_EQ(u[2].interest, 100);
  }
}

TEST_F(AmzEngineTest, PresentValueDiscountsEveryPaymentFromItsDate) {
  AmzOptions o;
  const AmzLoan level = Level();
  o.balloons.push_back(AmzBalloon{1, MakeDate(2026, 5, 20), 500, true});
  AmzLoan loan = Optioned(level, o);
  const double d = 0.1;
  double expected = 0;
  for (const AmzRow& r : Table(loan, false))
    expected += r.payment * std::exp(-d * YearFraction(r.date, loan.loanDate, loan.conv));
  const double left = FinalBalance(loan);
  expected += left * std::exp(-d * YearFraction(loan.last, loan.loanDate, loan.conv));
  AmzRun run;
  run.flags = kRunPresentValue;
  run.discountRate = d;
  EXPECT_NEAR(RunSchedule(loan, run).presentValue, expected, 1e-9);
}

}  // namespace
}  // namespace kvx
