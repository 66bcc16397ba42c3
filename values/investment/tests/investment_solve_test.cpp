// The investment solves under life contingencies: a withdrawal paid only while the person
// lives counts at its survival weight, and an amount payable on death, sought, comes back
// as money paid out (positive) although the problem counts it negated.
#include "investment/investment_solve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "present_value/pod_value.h"

namespace kvx {
namespace {

// A person of 60 on "Today" (1 January 2026) who lives a year with chance 0.9, two with 0.8.
LifeContingency Person() {
  LifeContingency lc;
  lc.person.count = 5;
  lc.person.age = {0, 60, 61, 62, 63};
  lc.person.survival = {1, 1, 0.9, 0.8, 0};
  lc.person.format = LifeTableFormat::kSurvivors;
  lc.personBirth = MakeDate(1966, 1, 1);
  lc.today = MakeDate(2026, 1, 1);
  return lc;  // 30/360 conventions
}

InvLine Single(bool withdrawal, CalDate date, double amount, LifeCode life) {
  InvLine l;
  l.block = withdrawal ? kInvWithdrawalSingles : kInvDepositSingles;
  l.line = 1;
  l.withdrawal = withdrawal;
  l.date.Set(date, CellState::kInput);
  l.amount.Set(amount, CellState::kInput);
  l.life = life;
  l.code = kInvSettled;
  return l;
}

class InvestmentSolve : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCalcFlags();
    sheet_.rates.inflation.Set(0, CellState::kDefault);
    sheet_.rates.constantDate.Set(MakeDate(2026, 1, 1), CellState::kDefault);
    sheet_.lines = {Single(false, MakeDate(2026, 1, 1), 1000, LifeCode::kNotContingent),
                    Single(true, MakeDate(2027, 1, 1), 1100, LifeCode::kLiving)};
  }
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
  LifeContingency lc_ = Person();
  InvSheet sheet_;
};

// 1,100 taken out a year on only if the person lives is worth 990 then: e^delta = 0.99.
TEST_F(InvestmentSolve, WeightedWithdrawalGivesTheRate) {
  InvProblem p = TranslateInvestment(sheet_, Conventions{}, &lc_);
  InvAnswer a;
  ASSERT_TRUE(SolveInvestment(p, sheet_, InvSolve::kRate, a)) << reporter_.messages.front();
  EXPECT_NEAR(a.rate.value, std::log(0.99), 1e-9);
}

// At 10 % the weighted withdrawal is worth 900 today; the POD must be worth the other 100.
TEST_F(InvestmentSolve, SoughtPodIsPaidOut) {
  sheet_.rates.interest.Set(std::log(1.1), CellState::kDefault);
  InvProblem p = TranslateInvestment(sheet_, Conventions{}, &lc_, 0, kEmptyDate, true);
  InvAnswer a;
  ASSERT_TRUE(SolveInvestment(p, sheet_, InvSolve::kNothing, a)) << reporter_.messages.front();
  ASSERT_TRUE(a.podSolved);
  const double one = PodValueOfOne(lc_, MakeDate(2026, 1, 1), kEmptyDate, std::log(1.1));
  EXPECT_NEAR(a.podAmount, 100 / one, 1e-6);
  EXPECT_GT(a.podAmount, 0);
}

}  // namespace
}  // namespace kvx
