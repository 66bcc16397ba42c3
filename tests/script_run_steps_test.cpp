// Scripts run headless on the real screens: the shipped samples with typed answers, and
// small scripts for the interpreter's rules, checked on the screen, in the worksheets,
// in the log and in the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fincore/date_text.h"
#include "script_runner.h"
#include "worksheet/cell_access.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

using Lines = std::vector<std::string>;

constexpr ColumnId kAmount = 50, kLoanDate = 51, kRate = 52, kPeriods = 54, kPayment = 57;
constexpr BlockId kLoanTerms = 8;

void CalculateAmz(double amount, double ratePercent, int periods) {
  WriteNumber(1, kAmount, CellState::kInput, amount);
  WriteDate(1, kLoanDate, CellState::kInput, MakeDate(2026, 1, 5));
  WriteNumber(1, kRate, CellState::kInput, ratePercent / 100);
  WriteNumber(1, kPeriods, CellState::kInput, periods);
  WorksheetFlags() = kFlagCalcRequested;
  SendScreenCommand(kAMZ, kScreenCalculate);
}

std::string Row(const std::vector<std::string>& shot, int row) {
  std::string s = shot[static_cast<size_t>(row - 1)];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class ScriptStepsTest : public ScriptRunnerTest {};

TEST_F(ScriptStepsTest, MonthlyPaymentSampleAsksShowsAndPutsTheWorksheetBack) {
  CalculateAmz(10000, 12, 12);
  ASSERT_EQ(CellText(1, kPayment).text, "888.49");
  con_.Answer("243400\r5.25\r348\rN");
  const ScriptRunOutcome out = RunShipped("LOANPMT");
  EXPECT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  const auto* shot = con_.ShotWith(6, "Another loan (Y/N)? ");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(Row(*shot, 1), "Amount borrowed: 243400");
  EXPECT_EQ(Row(*shot, 2), "Yearly rate %:   5.25");
  EXPECT_EQ(Row(*shot, 3), "Payments:        348");
  EXPECT_EQ(Row(*shot, 4), "Monthly payment: 1,363.29");
  // The user's loan is back as it was, its payment still a computed one.
  EXPECT_EQ(ReadNumber(kLoanTerms, 1, kAmount).value, 10000);
  EXPECT_EQ(CellText(1, kPayment).text, "888.49");
  EXPECT_EQ(ReadDisplayState(kLoanTerms, 1, kPayment), CellState::kComputed);
  EXPECT_FALSE(Exists("B4SCRPT.AMZ"));
}

// 243,400 at 5.25 % from 5 January 2026: the payments the amortization screen gives.
TEST_F(ScriptStepsTest, MonthlyPaymentsForSeveralTerms) {
  con_.Answer("243400\r5.25\r348\rY243400\r5.25\r360\rY243400\r5.25\r240\rY10000\r12\r12\rN");
  ASSERT_TRUE(RunShipped("LOANPMT").Succeeded());
  Lines payments;
  for (const auto& shot : con_.shots)
    if (Row(shot, 6) == "Another loan (Y/N)?") payments.push_back(Row(shot, 4));
  EXPECT_EQ(payments, (Lines{"Monthly payment: 1,363.29", "Monthly payment: 1,344.06",
                             "Monthly payment: 1,640.14", "Monthly payment: 888.49"}));
}

}  // namespace
}  // namespace kvx
