// The arbitrary loan screen as painted: golden snapshots of its two ledger layouts (seven
// columns, and eight with the Exempt Portion and the schedule box), and the headings that
// follow the loan method. A golden file holds the 25 rows as UTF-8 text, then the
// attribute of every cell as two hex digits; KVX_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "screen_golden.h"
#include "rbt_fixture.h"
#include "text/text_format.h"

namespace kvx {
namespace {

class RbtScreenTest : public RbtFixture {
 protected:
  // The short-payment ledger, with a special charge on its last line.
  void Ledger(int method) {
    Originate(method);
    Line(1, MakeDate(2024, 2, 1), 50);
    Line(2, MakeDate(2024, 3, 1), 300);
    Line(3, MakeDate(2024, 4, 1), 0, true);
    WriteNumber(3, kRbtSpecial, CellState::kInput, 25);
    PaintScreen(kRBT, false);
    Command(kScreenCalculate);
    ASSERT_TRUE(reporter_.messages.empty());
  }
  std::string Row(int row) { return console_.Buffer().RowText(row); }
};

// Seven columns: pmt-to-pmt, its balance growing after the short payment.
TEST_F(RbtScreenTest, LedgerWithoutExemptMatchesGolden) {
  Ledger(kMethodPaymentToPayment);
  ExpectGolden(console_.Buffer(), "rbt_pmt_to_pmt.txt");
  EXPECT_NE(Row(13).find("9,850.50"), std::string::npos) << Row(13);
}

// Eight columns and the schedule box: the periodic method, the Exempt Portion shown.
TEST_F(RbtScreenTest, LedgerWithExemptAndScheduleMatchesGolden) {
  Ledger(kMethodPeriodic);
  ExpectGolden(console_.Buffer(), "rbt_periodic.txt");
}

// The US rule keeps the shortfall exempt, shown in its own column.
TEST_F(RbtScreenTest, UsRuleShowsTheExemptShortfall) {
  Ledger(kMethodUsRule);
  ExpectGolden(console_.Buffer(), "rbt_us_rule.txt");
  const ColumnRecord exempt = ColumnInfo(kRbtExempt);
  const int top = BlockInfo(kRbtLedgerBlock).topRow;
  EXPECT_EQ(console_.Buffer().RowText(top + 1, exempt.left, exempt.right), "    50.00");
  EXPECT_EQ(console_.Buffer().Get(top + 1, exempt.left).attr, 0x70);
}

// Every method: its name in the origination, the rate heading over both rate columns,
// the schedule box only with a schedule and the Exempt Portion only for 3, 6 and 7. The
// layout follows the method the origination holds, whatever the layout was before.
TEST_F(RbtScreenTest, HeadingsFollowTheMethod) {
  const char* names[] = {"CONTINUOUS", "PERDC/CONT", "  DAILY   ", " PERIODIC ",
                         "PMT-TO-PMT", " SKIP-PMT ", " US RULE  ", "P BEFORE I"};
  for (int method = 0; method < 8; ++method) {
    ResetCellStore();
    Originate(method);
    SetLoanMethod(method == 0 ? 7 : 0);
    PaintScreen(kRBT, false);
    EXPECT_EQ(CurrentLayout().loanMethod, method);
    const ColumnRecord name = ColumnInfo(kRbtMethod);
    const int origin = BlockInfo(kRbtOriginationBlock).bottomRow;
    EXPECT_EQ(console_.Buffer().RowText(origin, name.left, name.right), names[method]);
    const std::string word = method == 2 ? "Daily" : method == 0 ? " True" : " Loan";
    const ColumnRecord rate = ColumnInfo(kRbtRate), loanRate = ColumnInfo(kRbtLoanRate);
    const int ledgerHead = BlockInfo(kRbtLedgerBlock).topRow - 2;
    EXPECT_NE(console_.Buffer().RowText(ledgerHead, rate.left - 1, rate.right + 1).find(Trim(word)),
              std::string::npos) << method;
    EXPECT_NE(console_.Buffer().RowText(origin - 3, loanRate.left - 1, loanRate.right + 1).find(Trim(word)),
              std::string::npos) << method;
    EXPECT_EQ(Row(ledgerHead).find("Exempt") != std::string::npos, MethodShowsExempt(method)) << method;
    EXPECT_EQ(Row(origin - 3).find("Per") != std::string::npos, MethodHasSchedule(method)) << method;
  }
}

// The origination made when the screen is first shown takes the method last chosen, and
// the screen is painted in that method's layout.
TEST_F(RbtScreenTest, FirstPaintTakesTheMethodLastChosen) {
  SettingsInForce().defaultLoanMethod = kMethodUsRule;
  PaintScreen(kRBT, false);
  EXPECT_EQ(ReadChoice(kRbtOriginationBlock, 1, kRbtMethod), kMethodUsRule);
  EXPECT_EQ(CurrentLayout().loanMethod, kMethodUsRule);
  EXPECT_NE(Row(BlockInfo(kRbtLedgerBlock).topRow - 2).find("Exempt"), std::string::npos);
}

}  // namespace
}  // namespace kvx
