/*
 * Checks how the stop and numeric flags decide which messages reach the reporter. A stop error
 * silences later stop errors until ResetCalcFlags, while a numeric failure is still shown.
 * CalcTest clears the flags before and after each test, so one test's errors do not silence
 * another's.
 */
#include "fincore/calc_flags.h"

#include <gtest/gtest.h>

#include "calc_fixture.h"

namespace kvx {
namespace {

using CalcFlagsTest = CalcTest;

TEST_F(CalcFlagsTest, TwoErrorsInOneCalculationShowOneMessage) {
  ReportInsufficient("table");
  ReportTimeTooLong();
  ReportInsufficient("payment");
  EXPECT_EQ(reporter.messages,
            std::vector<std::string>{"Insufficient data on screen - no table can be calculated."});
  EXPECT_TRUE(CalcStopped());
  // Stop errors leave the numeric flag alone, which SecantSolve polls to give up.
  EXPECT_FALSE(NumericFailed());
}

TEST_F(CalcFlagsTest, ResetStartsANewCalculation) {
  ReportTimeTooLong();
  ResetCalcFlags();
  EXPECT_FALSE(CalcStopped());
  ReportTimeTooLong();
  EXPECT_EQ(reporter.messages, (std::vector<std::string>{"Error - time period too long.",
                                                          "Error - time period too long."}));
}

TEST_F(CalcFlagsTest, NumericFailuresAreShownEvenAfterAStop) {
  ReportTimeTooLong();
  ReportNumericFailure("boom");
  EXPECT_EQ(reporter.messages.size(), 2u);
  EXPECT_TRUE(NumericFailed());
}

TEST_F(CalcFlagsTest, PatienceGoesToTheReporter) {
  ShowPatience();
  EXPECT_EQ(reporter.patience, 1);
  EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace kvx
