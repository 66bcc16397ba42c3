/*
 * Exercises SecantSolve with residual functions and checks its return value, the number of
 * evaluations and the messages shown. Some residuals are loan balances with a known root; others
 * ignore the trial value and follow a script, which forces a chosen way of stopping. Calculation
 * flags and reported messages outlive a call, so solving again after a failure needs both cleared
 * first.
 */
#include "fincore/secant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc_fixture.h"
#include "fincore/safe_math.h"

namespace kvx {
namespace {

constexpr const char* kNotConverged = "Computation of payment amount or interest rate did not converge.";

// Balance left after n level payments in arrears.
double Balance(double amount, double periodRate, int n, double payment) {
  const double g = std::pow(1 + periodRate, n);
  // The rate must not be 0: g would be 1 and the quotient 0/0.
  return amount * g - payment * (g - 1) / periodRate;
}

// The exact level payment of the same loan.
double ExactPayment(double amount, double periodRate, int n) {
  return amount * periodRate / (1 - std::pow(1 + periodRate, -n));
}

using SecantTest = CalcTest;

TEST_F(SecantTest, Behaviours) {
  struct Row {
    const char* what;
    double x0;
    double loanAmount;
    std::function<double(double, int)> residual;  // (x, evaluation number from 0)
    bool ok;
    // The starting evaluation counts too, so twenty iterations make 21; a negative value leaves
    // the count unchecked.
    int evaluations;
    bool message;
  };
  // In the first row 0.0003 too much per payment leaves about -0.003 after ten payments, inside
  // half a cent. The halving residual is still about 954 at its 21st evaluation (1e9 / 2^20). For
  // the two 0.01 rows, 2e-8 of 1,000,000 is 0.02, which admits the balance, but of 100,000 it is
  // 0.002, which does not.
  const Row rows[] = {
      {"a first balance within half a cent succeeds at once",
       ExactPayment(10000, 0.08 / 12, 10) + 0.0003, 10000,
       [](double p, int) { return Balance(10000, 0.08 / 12, 10, p); }, true, 1, false},
      {"payment found from a rough start", 900, 10000,
       [](double p, int) { return Balance(10000, 0.08 / 12, 10, p); }, true, -1, false},
      {"a step that grows costs five more iterations", 8, 1000,
       [](double, int n) { return 10 * std::ldexp(1.0, n); }, false, 5, true},
      {"a step that vanishes costs five more iterations", 0, 1000,
       [](double, int) { return 3.0; }, false, 5, true},
      {"steps that shrink run the full twenty iterations", 1, 1,
       [](double, int n) { return 1e9 / std::ldexp(1.0, n); }, false, 21, true},
      // The first step is still whole; from the second on it has vanished.
      {"a best balance within 2e-8 of the amount is a solution", 5, 1e6,
       [](double, int) { return 0.01; }, true, 6, false},
      {"the same balance on a small loan is not", 5, 1e5,
       [](double, int) { return 0.01; }, false, 6, true},
  };
  for (const Row& r : rows) {
    // A stop left by one failing row would silence the message the next one expects.
    ResetCalcFlags();
    reporter.messages.clear();
    int evaluations = 0;
    double x = r.x0;
    SecantOptions options;
    options.loanAmount = r.loanAmount;
    const bool ok =
        SecantSolve(x, [&](double v) { return r.residual(v, evaluations++); }, options);
    EXPECT_EQ(ok, r.ok) << r.what;
    if (r.evaluations >= 0) {
      EXPECT_EQ(evaluations, r.evaluations) << r.what;
    }
    if (r.message) {
      EXPECT_EQ(reporter.messages, std::vector<std::string>{kNotConverged}) << r.what;
    } else {
      EXPECT_TRUE(reporter.messages.empty()) << r.what;
    }
  }
}

TEST_F(SecantTest, FindsPublishedPaymentAndRate) {
  // Spreadsheet PMT and RATE documentation: 10,000 at 8 % over 10 months pays 1,037.03;
  // 8,000 repaid by 48 payments of 200 costs 0.7701 % a month.
  double payment = 1000;
  SecantOptions o;
  o.loanAmount = 10000;
  ASSERT_TRUE(SecantSolve(payment, [](double p) { return Balance(10000, 0.08 / 12, 10, p); }, o));
  EXPECT_NEAR(payment, 1037.03, 0.005);

  double rate = 0.10;
  o.loanAmount = 8000;
  o.keepGoing = [](double r) { return std::fabs(r) <= 2; };
  ASSERT_TRUE(SecantSolve(rate, [](double r) { return Balance(8000, r / 12, 48, 200); }, o));
  // The unknown is a yearly rate, divided by 12 inside the residual, so the answer is divided
  // likewise.
  EXPECT_NEAR(rate / 12, 0.007701, 5e-7);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SecantTest, ARateThatLeavesTheRangeEndsTheSearch) {
  int evaluations = 0;
  double rate = 1.9;
  SecantOptions o;
  o.keepGoing = [](double r) { return std::fabs(r) <= 2; };
  // The residual is a straight line, so the secant through its first two points meets zero at 10;
  // keepGoing refuses that rate before it is evaluated.
  EXPECT_FALSE(SecantSolve(rate, [&](double r) { ++evaluations; return 100 - 10 * r; }, o));
  EXPECT_EQ(evaluations, 2);  // one step lands on 10, far outside
  EXPECT_EQ(reporter.messages, std::vector<std::string>{kNotConverged});
}

TEST_F(SecantTest, ANumericFailureStopsSilently) {
  int evaluations = 0;
  double x = 100;
  const bool ok = SecantSolve(x, [&](double v) {
    // The residual still returns an ordinary number here, so only the failure raised by SafeLn can
    // end the search.
    if (++evaluations == 2) SafeLn(0);
    return v;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(evaluations, 2);
  EXPECT_EQ(reporter.messages,
            std::vector<std::string>{"Error: The data you have specified contain an inconsistency."});
}

TEST_F(SecantTest, AfterAnEarlierErrorTheFailureShowsNothing) {
  SetCalcStop();
  double x = 1;
  EXPECT_FALSE(SecantSolve(x, [](double) { return 5.0; }));
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace kvx
