// The level-loan solves against published figures and the figures of the loan screen's
// own conventions, and the property that each solve undoes the others.
#include "amortization/amz_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "amz_test_loans.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "fincore/secant.h"
#include "amortization/amz_schedule.h"

namespace kvx {
namespace {

class AmzSolveTest : public ::testing::Test {
 protected:
  AmzSolveTest() : scope_(&reporter) { ResetCalcFlags(); }
  ~AmzSolveTest() override { ResetCalcFlags(); }
  RecordingReporter reporter;

 private:
  ScopedReporter scope_;
};

const LoanSettings k360{};
const LoanSettings k365{DayBasis::k365};
const LoanSettings kCanadian{DayBasis::k360, true, false, 130};

TEST_F(AmzSolveTest, PaymentMatchesPublishedFigures) {
  struct Case {
    const char* source;
    LoanSettings settings;
    double amount, rate;
    int periods;
    double payment;
  };
  const Case cases[] = {
      {"issue: 100 x 10,000 / (1 - 1.01^-12)", k360, 10000, 12, 12, 888.49},
      {"HP 12c user's guide, mortgage example", k360, 243400, 5.25, 348, 1363.29},
      {"HP 12c user's guide, mortgage example (365 basis)", k365, 243400, 5.25, 348, 1363.29},
      {"spreadsheet PMT function documentation", k360, 10000, 8, 10, 1037.03},
      {"HP 12c Platinum reference guide, adjustable-rate", k360, 50000, 11.5, 360, 495.15},
      {"HP 12c Platinum user's guide", k360, 250000, 5.25, 360, 1380.51},
      {"HP support note on Canadian mortgages", kCanadian, 30000, 9, 360, 237.85},
      {"HP 10bII+ user's guide, Canadian", kCanadian, 130000, 12, 360, 1308.30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    AmzLoan loan = MakeLoan(c.settings, c.amount, c.rate, 12, c.periods);
    ASSERT_TRUE(SolvePayment(loan));
    EXPECT_NEAR(loan.payment, c.payment, 0.005);
  }
  EXPECT_TRUE(reporter.messages.empty());
}

// A first period of 45 days on the 360 basis without prepaid interest runs 1.5 periods;
// the payment then comes from the schedule, not the level annuity.
TEST_F(AmzSolveTest, BrokenFirstPeriodWithoutPrepaidInterest) {
  LoanSettings s = k360;
  s.prepaid = false;
  AmzLoan loan = MakeLoan(s, 10000, 12, 12, 12, MakeDate(2026, 3, 1), MakeDate(2026, 1, 16));
  EXPECT_DOUBLE_EQ(loan.phi, 1.5);
  EXPECT_FALSE(loan.prepaid);
  ASSERT_TRUE(SolvePayment(loan));
  EXPECT_NEAR(loan.payment, 892.89, 0.005);  // the figure
  EXPECT_NEAR(FinalBalance(loan), 0, 0.005);

  // With prepaid interest the same dates give a whole first period and the level payment;
  // the half period before it is charged at settlement.
  AmzLoan prepaid = MakeLoan(k360, 10000, 12, 12, 12, MakeDate(2026, 3, 1), MakeDate(2026, 1, 16));
  EXPECT_TRUE(prepaid.prepaid);
  ASSERT_TRUE(SolvePayment(prepaid));
  EXPECT_NEAR(prepaid.payment, 888.49, 0.005);
  EXPECT_NEAR(PrepaidInterest(prepaid), 10000 * 0.12 * 15 / 360, 1e-9);
}

TEST_F(AmzSolveTest, PrepaidInterestUnderEachConvention) {
  const CalDate loanDate = MakeDate(2026, 1, 16), first = MakeDate(2026, 3, 1);
  struct Case {
    const char* what;
    LoanSettings settings;
    double expected;
  };
  LoanSettings advance = k360;
  advance.advance = true;
  LoanSettings daily = k360;
  daily.compounding = 64;
  LoanSettings none = k360;
  none.prepaid = false;
  const double t = 15.0 / 360;  // 16 January to 1 February
  AmzLoan d = MakeLoan(daily, 10000, 12, 12, 12, first, loanDate);
  const Case cases[] = {
      {"arrears: from the loan date to a period before the first payment", k360, 10000 * 0.12 * t},
      {"advance: up to the first payment", advance, 10000 * 0.12 * 45 / 360},
      {"daily compounding", daily, 10000 * (std::exp(t * d.delta) - 1)},
      {"not prepaid", none, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(PrepaidInterest(MakeLoan(c.settings, 10000, 12, 12, 12, first, loanDate)),
                c.expected, 1e-6);
  }
}

TEST_F(AmzSolveTest, RateAndTermMatchPublishedFigures) {
  // 8,000 borrowed, 48 monthly payments of 200: 0.7701 % a month (spreadsheet RATE).
  AmzLoan loan = MakeLoan(k360, 8000, 10, 12, 48);
  loan.payment = 200;
  ASSERT_TRUE(SolveRate(loan));
  EXPECT_NEAR(loan.rate / 12, 0.007701, 5e-7);

  // 75,500, 300 monthly payments of 612.77: 8.75 % compounded twice a year (HP 12c
  // Solutions Handbook); the cell shows the rate in the compounding form.
  AmzLoan canadian = MakeLoan(kCanadian, 75500, 5, 12, 300);
  canadian.payment = 612.77;
  ASSERT_TRUE(SolveRate(canadian));
  EXPECT_NEAR(RateDisplay(RateColumn::kAmzRate, canadian.rate, 12, canadian.conv), 0.0875, 5e-5);

  // 56,000 at 9.25 % Canadian, payment 440: 436.5 payments, so 437 (HP support note).
  AmzLoan term = MakeLoan(kCanadian, 56000, 9.25, 12, 1);
  term.payment = 440;
  ASSERT_TRUE(SolveTerm(term));
  EXPECT_EQ(term.periods, 437);
  EXPECT_EQ(term.last, AmzPaymentDate(term, 437));
  EXPECT_TRUE(reporter.messages.empty());
}

// With cent-rounded interest the balance left moves in steps of up to a dollar as the rate
// moves, so no trial rate leaves it within half a cent: the search must still find the rate.
TEST_F(AmzSolveTest, TypedPaymentStillGivesTheRate) {
  AmzLoan loan = MakeLoan(k360, 243400, 1, 12, 348);
  loan.payment = 1363.29;  // HP 12c user's guide, mortgage example
  loan.rounding = true;
  ASSERT_TRUE(SolveRate(loan));
  EXPECT_NEAR(loan.rate, 0.0525, 5e-7);
  EXPECT_TRUE(loan.rounding);
  EXPECT_TRUE(reporter.messages.empty());
}

// A typed payment rounds every period's interest to cents; the published schedules are
// figured that way.
TEST_F(AmzSolveTest, CentRoundedSchedulesMatchPublishedFigures) {
  struct Year {
    int from, to;
    double interest, principal, balance;
  };
  struct Case {
    const char* source;
    double amount, rate, payment;
    int periods;
    Year year;
  };
  const Case cases[] = {
      {"HP 12c user's guide, amortization", 50000, 13.25, 573.35, 300, {13, 24, 6570.72, 309.48, 49419.21}},
      {"HP 12c Platinum user's guide, year 1", 250000, 5.25, 1498.12, 300, {1, 12, 13006.53, 4970.91, 245029.09}},
      {"HP 12c Platinum user's guide, year 2", 250000, 5.25, 1498.12, 300, {13, 24, 12739.18, 5238.26, 239790.83}},
      {"HP 12c Platinum reference guide, 36 payments", 50000, 11.5, 495.15, 360, {1, 36, 0, 0, 49316.73}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    AmzLoan loan = MakeLoan(k360, c.amount, c.rate, 12, c.periods);
    loan.payment = c.payment;
    loan.rounding = true;
    double interest = 0, principal = 0, balance = 0;
    const AmzRowSink sink = [&](const AmzRow& row) {
      if (row.number >= c.year.from && row.number <= c.year.to) {
        interest += row.interest;
        principal += row.principal;
      }
      balance = row.balance;
      return row.number < c.year.to;
    };
    WalkClosedSchedule(loan, AmzWalk{}, &sink);
    if (c.year.interest != 0) {
      EXPECT_NEAR(interest, c.year.interest, 0.001);
      EXPECT_NEAR(principal, c.year.principal, 0.001);
    }
    EXPECT_NEAR(balance, c.year.balance, 0.001);
  }
  // The first two rows of the first loan: 552.08 / 21.27, then 551.85 / 21.50.
  AmzLoan loan = MakeLoan(k360, 50000, 13.25, 12, 300);
  loan.payment = 573.35;
  loan.rounding = true;
  std::vector<AmzRow> rows;
  const AmzRowSink sink = [&](const AmzRow& row) {
    rows.push_back(row);
    return rows.size() < 2;
  };
  WalkClosedSchedule(loan, AmzWalk{}, &sink);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].interest, 552.08);
  EXPECT_NEAR(rows[0].principal, 21.27, 1e-9);
  EXPECT_DOUBLE_EQ(rows[1].interest, 551.85);
  EXPECT_NEAR(rows[1].principal, 21.50, 1e-9);
  EXPECT_EQ(rows[1].date, MakeDate(2026, 3, 1));
}

TEST_F(AmzSolveTest, RuleOf78DividesTheChargeBySumOfDigits) {
  LoanSettings s = k360;
  s.rule78 = true;
  // 2,000 repaid by 12 payments of 200: a finance charge of 400.
  AmzLoan loan = MakeLoan(s, 2000, 18, 12, 12);
  loan.payment = 200;
  loan.rounding = true;
  std::vector<AmzRow> rows;
  const AmzRowSink sink = [&](const AmzRow& row) {
    rows.push_back(row);
    return true;
  };
  const double left = WalkClosedSchedule(loan, AmzWalk{true, true}, &sink);
  ASSERT_EQ(rows.size(), 12u);
  // One share is 400 / 78; payment k earns 13 - k of them.
  EXPECT_DOUBLE_EQ(rows[0].interest, 61.54);
  EXPECT_DOUBLE_EQ(rows[1].interest, 56.41);
  EXPECT_DOUBLE_EQ(rows[2].interest, 51.28);
  EXPECT_DOUBLE_EQ(rows[11].interest, 5.13);
  // After 3 payments 230.77 of the charge is unearned (Missouri Senate bill summary).
  EXPECT_NEAR(400 - rows[0].interest - rows[1].interest - rows[2].interest, 230.77, 1e-9);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(rows[11].balance, 0);

  // Off the 360 basis the rule is shown but does not divide the payments.
  LoanSettings on365 = s;
  on365.basis = DayBasis::k365;
  AmzLoan ordinary = MakeLoan(on365, 2000, 18, 12, 12);
  ordinary.payment = 200;
  EXPECT_FALSE(Rule78Divides(ordinary));
  EXPECT_DOUBLE_EQ(ClosedPeriodInterest(ordinary, 2000, true), 2000 * ordinary.i);
}

TEST_F(AmzSolveTest, AprMatchesPublishedFigures) {
  struct Case {
    const char* source;
    double amount, rate, payment, points, apr;
  };
  const Case cases[] = {
      {"HP 12c user's guide, 2 points", 60000, 11.5, 594.17, 0.02, 11.76},
      {"HP 12c user's guide, a 150 fee", 60000, 11.5, 594.17, 150.0 / 60000, 11.53},
      {"HP 12c Platinum user's guide, a 750 fee", 160000, 5.5, 908.46, 750.0 / 160000, 5.54},
  };
  // The published figures count months as twelfths of a year; on the 365 basis each
  // payment is discounted over its actual days, which moves the APR by under 0.01 %.
  struct Basis {
    LoanSettings settings;
    double tolerance;
  };
  for (const Case& c : cases) {
    for (const Basis& b : {Basis{k360, 0.005}, Basis{k365, 0.01}}) {
      const LoanSettings& s = b.settings;
      SCOPED_TRACE(std::string(c.source) + (s.basis == DayBasis::k360 ? " 360" : " 365"));
      AmzLoan loan = MakeLoan(s, c.amount, c.rate, 12, 360);
      loan.payment = c.payment;
      loan.rounding = true;
      loan.points = c.points;
      const AprResult r = ComputeAPR(loan);
      EXPECT_TRUE(r.converged);
      EXPECT_TRUE(r.usable);
      EXPECT_NEAR(r.apr * 100, c.apr, b.tolerance);
    }
  }
}

// Points of 2 on the 888.49 loan: the APR is the rate at which its payments are worth
// 9,800 (nothing is prepaid: the loan runs a whole period to its first payment).
TEST_F(AmzSolveTest, AprIsTheRateOfTheNetAmount) {
  AmzLoan loan = MakeLoan(k360, 10000, 12, 12, 12);
  ASSERT_TRUE(SolvePayment(loan));
  loan.points = 0.02;
  EXPECT_EQ(PrepaidInterest(loan), 0);
  const AprResult r = ComputeAPR(loan);
  ASSERT_TRUE(r.converged);
  AmzLoan net = loan;
  net.amount = 9800;
  ASSERT_TRUE(SolveRate(net));
  EXPECT_NEAR(r.apr, net.rate, 1e-7);
}

TEST_F(AmzSolveTest, FailuresShowTheirMessageAndLeaveTheValue) {
  struct Case {
    const char* message;
    bool (*solve)(AmzLoan&);
    double amount, rate, payment;
    int periods;
  };
  const Case cases[] = {
      // A payment of exactly one period's interest never pays the loan off.
      {"Payment amount is too small to compute number of periods.", &SolveTerm, 10000, 12, 100, 12},
      {"Payment amount is too small to compute number of periods.", &SolveTerm, 10000, 0, 0, 12},
      // Just above the interest (16.67): about 3,700 payments, more than #of Pds can show.
      {"Payment amount is too small to compute number of periods.", &SolveTerm, 10000, 2, 16.70, 12},
      {"There must be at least two regular payments.", &SolveTerm, 10000, 12, 20000, 12},
      {"Rate cannot be computed for a loan of zero.", &SolveRate, 0, 12, 100, 12},
      {"Cannot determine loan amount - interest rate too small.", &SolveAmount, 0, 0.00001, 100, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ResetCalcFlags();
    reporter.messages.clear();
    AmzLoan loan = MakeLoan(k360, c.amount, c.rate, 12, c.periods);
    loan.payment = c.payment;
    const AmzLoan before = loan;
    EXPECT_FALSE(c.solve(loan));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], c.message);
    EXPECT_TRUE(CalcStopped());
    EXPECT_EQ(loan.periods, before.periods);
    EXPECT_EQ(loan.rate, before.rate);
    EXPECT_EQ(loan.amount, before.amount);
  }
}

TEST_F(AmzSolveTest, ZeroRateStaysFinite) {
  AmzLoan loan = MakeLoan(k360, 1200, 0, 12, 12);
  ASSERT_TRUE(SolvePayment(loan));
  EXPECT_DOUBLE_EQ(loan.payment, 100);
  loan.periods = 0;
  ASSERT_TRUE(SolveTerm(loan));
  EXPECT_EQ(loan.periods, 12);
  loan.points = 0.01;
  const AprResult r = ComputeAPR(loan);
  EXPECT_TRUE(std::isfinite(r.apr));
  EXPECT_GT(r.apr, 0);
}

// Solving the payment, then the rate from that payment, then the amount, then the term
// gives back the inputs, for every basis and frequency and both first-period rules.
TEST_F(AmzSolveTest, EverySolveInvertsTheOthers) {
  const int frequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
  const DayBasis bases[] = {DayBasis::k365, DayBasis::k360, DayBasis::k365_360};
  struct Shape {
    bool prepaid, advance;
    int loanDaysEarly;  // the loan date this many days before the first payment (0: a period)
  };
  const Shape shapes[] = {{true, false, 0}, {false, false, 40}, {true, true, 0}, {false, false, 0}};
  for (DayBasis basis : bases) {
    for (int perYear : frequencies) {
      // Weekly and biweekly lines never run on the 360 basis: the screen moves them off it.
      if (basis == DayBasis::k360 && (perYear == 26 || perYear == 52)) continue;
      for (const Shape& shape : shapes) {
        LoanSettings s;
        s.basis = basis;
        s.prepaid = shape.prepaid;
        s.advance = shape.advance;
        const CalDate first = MakeDate(2026, 3, 15);
        CalDate loanDate = kEmptyDate;
        if (shape.loanDaysEarly > 0) {
          loanDate = first;
          AddDays(loanDate, -shape.loanDaysEarly);
        }
        const int periods = perYear >= 24 ? 120 : std::max(8, perYear * 10);
        SCOPED_TRACE("basis " + std::to_string(static_cast<int>(basis)) + " perYear " +
                     std::to_string(perYear) + " prepaid " + std::to_string(shape.prepaid) +
                     " advance " + std::to_string(shape.advance) + " early " +
                     std::to_string(shape.loanDaysEarly));
        const AmzLoan original = MakeLoan(s, 25000, 7.5, perYear, periods, first, loanDate);

        AmzLoan loan = original;
        ASSERT_TRUE(SolvePayment(loan));
        EXPECT_NEAR(FinalBalance(loan), 0, 0.005);

        SetAmzRate(loan, 0);
        ASSERT_TRUE(SolveRate(loan));
        EXPECT_NEAR(loan.rate, original.rate, 1e-7);

        loan.amount = 0;
        ASSERT_TRUE(SolveAmount(loan));
        EXPECT_NEAR(loan.amount, original.amount, 0.01);

        loan.periods = 0;
        loan.last = kEmptyDate;
        ASSERT_TRUE(SolveTerm(loan));
        EXPECT_EQ(loan.periods, original.periods);
        EXPECT_EQ(loan.last, original.last);
      }
    }
  }
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// The rate from a typed payment comes from the level annuity itself wherever the schedule
// is the closed one; the schedule, searched to a far tighter tolerance than the screen
// asks, must give the same rate on every basis, frequency and first-period shape.
TEST_F(AmzSolveTest, ClosedFormRateAgreesWithTheSchedule) {
  struct Shape {
    const char* name;
    CalDate loanDate;  // empty: one whole period before the first payment
  };
  const Shape shapes[] = {{"whole first period", kEmptyDate},
                          {"long first period, its interest prepaid", MakeDate(2025, 11, 20)}};
  const DayBasis bases[] = {DayBasis::k360, DayBasis::k365, DayBasis::k365_360};
  const int frequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
  const double rates[] = {0.75, 6.5, 19.9};
  for (const Shape& shape : shapes) {
    for (DayBasis basis : bases) {
      for (int perYear : frequencies) {
        for (double ratePercent : rates) {
          const int periods = perYear * 5 + 7;
          SCOPED_TRACE(std::string(shape.name) + ", basis " + std::to_string(static_cast<int>(basis)) +
                       ", " + std::to_string(perYear) + " a year at " + std::to_string(ratePercent));
          AmzLoan loan = MakeLoan(LoanSettings{basis}, 84250, ratePercent, perYear, periods,
                                  MakeDate(2026, 2, 1), shape.loanDate);
          ASSERT_TRUE(SolvePayment(loan));
          loan.payment = std::round(loan.payment * 100) / 100;  // as typed
          const double typedRate = loan.rate;

          AmzLoan closed = loan;
          ASSERT_TRUE(SolveRate(closed));

          AmzLoan trial = SearchLoan(loan);
          double searched = typedRate;
          SecantOptions tight = AmzSecantOptions(loan, loan.amount);
          tight.tolerance = 1e-6;
          tight.relativeTolerance = 1e-16;
          tight.maxIterations = 60;
          ASSERT_TRUE(SecantSolve(
              searched,
              [&trial](double x) {
                SetAmzRate(trial, x);
                return FinalBalance(trial);
              },
              tight));
          EXPECT_NEAR(closed.rate, searched, 1e-10 * searched);
        }
      }
    }
  }
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace kvx
