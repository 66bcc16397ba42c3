/*
 * Checks the guarded math functions, which return a usable number instead of an infinity or NaN.
 * SafeExp, SafeLn and SafeSqrt report bad input through the fixture's reporter and raise the stop
 * and numeric-failure flags. Power returns 0 for bases it cannot handle and says nothing.
 * QuadraticRoot falls back to the linear equation and fails when that has no solution either,
 * while RoundWhole settles halves.
 */
#include "fincore/safe_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc_fixture.h"

namespace kvx {
namespace {

using SafeMathTest = CalcTest;

// The three guards share one signature, so a row can name the function to call. The message also
// decides which flags the row expects.
struct GuardRow {
  const char* what;
  double (*fn)(double);
  double x;
  double expected;
  const char* message;  // nullptr: no message, no flags
};

TEST_F(SafeMathTest, GuardsGiveHarmlessValuesWithTheirMessages) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The limit of 70 is itself allowed. A square root forgives a tiny negative such as -1e-11,
  // which rounding can leave where 0 was meant, but treats -0.001 as an error.
  const GuardRow rows[] = {
      {"exp at the limit", SafeExp, 70, std::exp(70.0), nullptr},
      {"exp past the limit", SafeExp, 70.0001, 0, "Overflow error: answer too large for this computer's numeric format."},
      {"exp far below", SafeExp, -80, 1e-32, nullptr},
      {"exp of a tiny x", SafeExp, 5e-5, std::exp(5e-5), nullptr},
      {"exp of NaN", SafeExp, nan, 0, "Error: The data you have specified contain an inconsistency."},
      {"ln of 0", SafeLn, 0, 0, "Error: The data you have specified contain an inconsistency."},
      {"ln of a negative", SafeLn, -3, 0, "Error: The data you have specified contain an inconsistency."},
      {"ln near 1", SafeLn, 1.00005, std::log(1.00005), nullptr},
      {"ln", SafeLn, 10, std::log(10.0), nullptr},
      {"sqrt", SafeSqrt, 2.25, 1.5, nullptr},
      {"sqrt a hair below 0", SafeSqrt, -1e-11, 0, nullptr},
      {"sqrt below 0", SafeSqrt, -0.001, 0, "Error: The data you have specified contain an inconsistency."},
  };
  for (const GuardRow& r : rows) {
    reporter.messages.clear();
    // Messages and flags outlive a call, so both are reset or one failing row would spoil the
    // next.
    ResetCalcFlags();
    const double got = r.fn(r.x);
    // The tolerance is relative for results above 1 and absolute below, since exp(70) is about
    // 2.5e30 and cannot be matched to a fixed 1e-15.
    EXPECT_NEAR(got, r.expected, 1e-15 * std::max(1.0, std::fabs(r.expected))) << r.what;
    if (r.message) {
      EXPECT_EQ(reporter.messages, std::vector<std::string>{r.message}) << r.what;
      EXPECT_TRUE(CalcStopped() && NumericFailed()) << r.what;
    } else {
      EXPECT_TRUE(reporter.messages.empty()) << r.what;
      EXPECT_FALSE(CalcStopped() || NumericFailed()) << r.what;
    }
  }
}

TEST_F(SafeMathTest, GuardsShowTheirMessageEveryTime) {
  SafeLn(0);
  SafeExp(100);
  EXPECT_EQ(reporter.messages.size(), 2u);
}

TEST_F(SafeMathTest, Power) {
  EXPECT_DOUBLE_EQ(Power(2, 10), 1024);
  EXPECT_DOUBLE_EQ(Power(1.05, -1), 1 / 1.05);
  EXPECT_EQ(Power(0, 2), 0);
  // The real cube root of -8 is -2, but negative bases give 0 whatever the exponent.
  EXPECT_EQ(Power(-8, 1.0 / 3), 0);
  EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SafeMathTest, QuadraticRootTakesTheSmallerRoot) {
  struct Row {
    double a, b, c, root;
  };
  // The root is (-b - sqrt(b^2 - 4ac)) / 2a. For 1, -3, 2 that is (3 - 1) / 2 = 1, and for -1, 3,
  // -2 it is (-3 - 1) / -2 = 2, so a negative a swaps which root comes out.
  const Row rows[] = {
      {1, -3, 2, 1},         // roots 1 and 2
      {1, 3, 2, -2},         // roots -1 and -2
      {-1, 3, -2, 2},        // negative a: the formula's root is the larger one
      {1e-12, -1, 1, 1},     // nearly linear: no digits lost beside b^2
      {0, -2, 6, 3},         // linear: -c/b
      {0, 4, 2, -0.5},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(QuadraticRoot(r.a, r.b, r.c), r.root, 1e-9) << r.a << " " << r.b << " " << r.c;
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_FALSE(NumericFailed());
}

TEST_F(SafeMathTest, QuadraticRootWithNothingToSolveIsAnInconsistency) {
  // With a and b both 0 there is no x left to solve for, and even -c/b would divide by 0.
  EXPECT_EQ(QuadraticRoot(0, 0, 5), 0);
  EXPECT_EQ(reporter.messages,
            std::vector<std::string>{"Error: The data you have specified contain an inconsistency."});
  EXPECT_TRUE(NumericFailed());
}

TEST_F(SafeMathTest, RoundWholeSendsHalvesToEven) {
  struct Row {
    double x, expected;
  };
  // Day counts rely on this: two years of 365.25 days are 730.5, which AddYears takes as 730.
  for (const Row& r : {Row{0.5, 0}, Row{1.5, 2}, Row{2.5, 2}, Row{-2.5, -2}, Row{730.5, 730},
                       Row{2.4999, 2}, Row{-0.6, -1}})
    EXPECT_EQ(RoundWhole(r.x), r.expected) << r.x;
}

}  // namespace
}  // namespace kvx
