// The investment screen's lines as a present value problem of its own: deposits as they
// are, withdrawals negated, constant dollars converted at the inflation rate, constant
// streams growing continuously, and a valuation line whose total is zero.
#include "investment/investment_problem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fincore/caldate.h"


namespace kvx {
namespace {

InvLine Line(bool periodic, bool withdrawal, bool constant, CalDate date, double amount) {
  InvLine l;
  l.block = periodic ? (withdrawal ? kInvWithdrawalStreams : kInvDepositStreams)
                     : (withdrawal ? kInvWithdrawalSingles : kInvDepositSingles);
  l.line = 1;
  l.periodic = periodic;
  l.withdrawal = withdrawal;
  l.constant = constant;
  if (periodic) {
    l.from.Set(date, CellState::kInput);
    l.through.Set(MakeDate(2030, 1, 1), CellState::kInput);
    l.perYear = 12;
  } else {
    l.date.Set(date, CellState::kInput);
  }
  if (amount != kEmptyNumber) l.amount.Set(amount, CellState::kInput);
  l.code = kInvSettled - (amount == kEmptyNumber);
  return l;
}

TEST(InvestmentProblem, LinesBecomePaymentsOfAZeroTotal) {
  Conventions c;  // 30/360
  c.colaMonth = 4;
  InvSheet sheet;
  const double i = std::log(1.03);
  sheet.rates.inflation.Set(i, CellState::kRateFormThird);
  sheet.rates.constantDate.Set(MakeDate(2026, 1, 1), CellState::kDefault);
  sheet.lines = {
      Line(false, false, false, MakeDate(2026, 3, 1), 1000),  // a deposit
      Line(false, true, true, MakeDate(2028, 1, 1), 1000),    // constant, two years on
      Line(true, true, true, MakeDate(2027, 1, 1), 100),      // a constant stream
      Line(true, false, false, MakeDate(2026, 2, 1), 50),     // a current stream
  };
  const InvProblem t = TranslateInvestment(sheet, c);
  const PvProblem& p = t.problem;
  ASSERT_EQ(p.singles.size(), 2u);
  ASSERT_EQ(p.streams.size(), 2u);
  EXPECT_DOUBLE_EQ(p.singles[0].amount.value, 1000);
  EXPECT_NEAR(p.singles[1].amount.value, -1060.9, 1e-9) << "negated and scaled by 1.03^2";
  EXPECT_NEAR(p.streams[0].amount.value, -103, 1e-9) << "a constant stream from its first date";
  EXPECT_DOUBLE_EQ(p.streams[0].cola, i);
  EXPECT_DOUBLE_EQ(p.streams[1].amount.value, 50);
  EXPECT_DOUBLE_EQ(p.streams[1].cola, 0);
  EXPECT_EQ(p.conventions.colaMonth, kColaContinuousMonth) << "the problem's own conventions";
  EXPECT_EQ(t.conventions.colaMonth, 4) << "the screen's stay as they are";
  ASSERT_EQ(p.valuations.size(), 1u);
  const PvValuation& v = p.valuations[0];
  EXPECT_EQ(v.asOf.date, MakeDate(2026, 3, 1)) << "the first single payment's date";
  EXPECT_EQ(v.value.value, 0);
  EXPECT_EQ(v.value.state, CellState::kDefault);
  EXPECT_FALSE(v.rate.Known()) << "the rate is sought";
  for (size_t k = 0; k < p.singles.size(); ++k) {
    const InvLine& l = sheet.lines[static_cast<size_t>(t.singleLine[k])];
    EXPECT_NEAR(SheetAmount(l, p.singles[k].amount.value, l.date.date, t), l.amount.value, 1e-9);
  }
}

// Without single payments the problem is valued at the first stream's first date, and
// with no date anywhere at the constant-dollars date.
TEST(InvestmentProblem, ValuationDateFallsBackToStreamsAndTheConstantDate) {
  Conventions c;
  InvSheet sheet;
  sheet.rates.constantDate.Set(MakeDate(2026, 6, 1), CellState::kDefault);
  sheet.lines = {Line(true, true, false, MakeDate(2027, 2, 1), 100)};
  EXPECT_EQ(TranslateInvestment(sheet, c).problem.valuations[0].asOf.date, MakeDate(2027, 2, 1));
  sheet.lines = {Line(false, true, false, MakeDate(2027, 2, 1), 100)};
  sheet.lines[0].date = PvDate{};
  sheet.lines[0].code = kInvOneUnknown;
  EXPECT_EQ(TranslateInvestment(sheet, c).problem.valuations[0].asOf.date, MakeDate(2026, 6, 1));
}

}  // namespace
}  // namespace kvx
