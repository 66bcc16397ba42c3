// The arbitrary loan table written to a word-processor file: the three layouts with their
// headings, the rows of a hand-worked ledger, the totals, the rate notes, the skipped
// scheduled dates of the skipped-payment method, and the summary periods.
#include "arbitrary/rbt_table.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "arbitrary/rbt_table_rows.h"
#include "print/output_engine.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "rbt_fixture.h"

namespace kvx {
namespace {

class RbtTableTest : public RbtFixture {
 protected:
  void SetUp() override {
    RbtFixture::SetUp();
    char pattern[] = "/tmp/kvx-rbt-table-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    SettingsInForce().wordProcessorPath.Set(dir_);
    SettingsInForce().networkPath.Set(dir_);
    TheOutput() = OutputChannel{};
    TheTableOptions() = TableOptions{};
    WireRbtTables();
  }
  void TearDown() override {
    FreeViewer();
    TheTableOptions() = TableOptions{};
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    RbtFixture::TearDown();
  }

  // Ctrl-T with the options already chosen: a text file, the summary given.
  std::vector<std::string> Table(char summary = kDetailOnly, int month = 12) {
    TableOptions& o = TheTableOptions();
    o.forced = ForcedDestination::kNoDialog;
    o.kind = kToTextFile;
    o.summary = summary;
    o.month = month;
    o.path = dir_ + "TABLE.TXT";
    Command(2);
    std::ifstream in(o.path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (lines.empty() && line.empty()) continue;  // the page's top margin
      lines.push_back(line);
    }
    return lines;
  }

  std::string dir_;
};

// 10,000 at 12 % from 1 January 2024 on the 360 basis, paying 50 on 1 February and 300
// on 1 March: each month accrues 1 %.
//  4 (payment to payment): 100.00 then 1 % of 10,050 = 100.50; balance 9,850.50.
//    Total payments 350 = 10,000 + 200.50 - 9,850.50; principal 149.50.
//  6 (US rule): the 50 short of the first month's 100 is exempt; the second month accrues
//    on 10,000 again: 100.00; balance 10,050 + 100 - 300 = 9,850.00, exempt 0.
//  7 (principal first), a charge of 5 typed on line 2: the payment goes to principal and
//    the interest is tallied as the exempt part of the balance: 10,050 with 100 exempt;
//    the second month accrues on 9,950: 99.50, so 10,050 + 99.50 - (300 - 5) = 9,854.50
//    with 199.50 exempt. The row's principal is the payment less its interest, 200.50;
//    the totals count the charge with the interest: 204.50.
TEST_F(RbtTableTest, EachLayoutWithItsHeadingRowsAndTotals) {
  struct Case {
    int method;
    double special;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {kMethodPaymentToPayment, 0,
       {"                               Interest  Special      Principal       Principal",
        "   Date         Payment      since last  charges        portion     New Balance",
        " 2/ 1/24          50.00          100.00    0.00          -50.00       10,050.00",
        " 3/ 1/24         300.00          100.50    0.00          199.50        9,850.50",
        std::string(80, '-'),
        "Total payments:        350.00   Principal:        149.50  Interest:       200.50",
        "Remaining loan balance as of  3/ 1/24:        9,850.50"}},
      {kMethodUsRule, 0,
       {"                            Interest      Principal                      Exempt",
        "  Date         Payment    since last        portion   New Balance       Portion",
        " 2/ 1/24         50.00        100.00         -50.00     10,050.00         50.00",
        " 3/ 1/24        300.00        100.00         200.00      9,850.00          0.00",
        std::string(80, '-'),
        "Total payments:        350.00   Principal:        150.00  Interest:       200.00",
        "Remaining loan balance as of  3/ 1/24:        9,850.00"}},
      {kMethodPrincipalFirst, 5,
       {"                        Interest  Special    Principal                   Exempt",
        "  Date      Payment   since last  charges      portion  New Balance     Portion",
        " 2/ 1/24      50.00       100.00     0.00       -50.00    10,050.00      100.00",
        " 3/ 1/24     300.00        99.50     5.00       200.50     9,854.50      199.50",
        std::string(80, '-'),
        "Total payments:        350.00   Principal:        145.50  Interest:       204.50",
        "Remaining loan balance as of  3/ 1/24:        9,854.50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method));
    ResetCellStore();
    Originate(c.method);
    Line(1, MakeDate(2024, 2, 1), 50);
    Line(2, MakeDate(2024, 3, 1), 300);
    if (c.special != 0) WriteNumber(2, kRbtSpecial, CellState::kInput, c.special);
    EXPECT_EQ(Table(), c.expected);
  }
}

TEST_F(RbtTableTest, ARateChangeIsNotedAfterItsLineButNotAfterTheLast) {
  Originate(kMethodPaymentToPayment);
  Line(1, MakeDate(2024, 2, 1), 500);
  Line(2, MakeDate(2024, 3, 1), 500);
  WriteNumber(2, kRbtRate, CellState::kInput, 0.10);
  Line(3, MakeDate(2024, 4, 1), 500);
  WriteNumber(3, kRbtRate, CellState::kInput, 0.09);
  const std::vector<std::string> t = Table();
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[3].substr(0, 8), " 3/ 1/24");
  // Without box characters the printer form of the arrow is dashes.
  EXPECT_EQ(t[4], "---->  On  3/ 1/24, rate changed to 10.0000%");
  EXPECT_EQ(t[5].substr(0, 8), " 4/ 1/24");
  EXPECT_EQ(t[6], std::string(80, '-'));
}

// 10,000 at 12 % monthly from 1 February 2024: 100 paid on 1 February, then nothing until
// 500 on 1 May. January's 100 of interest takes the first payment whole; 1 March and
// 1 April are skipped and each capitalises its month's interest: 100.00 on 10,000, 101.00
// on 10,100, and 1 May accrues 102.01 on 10,201: 303.01 since line 1, balance 9,803.01.
TEST_F(RbtTableTest, SkippedDatesAreRowsOfTheirOwnOnlyWhenZeroPaymentsAreWanted) {
  struct Case {
    bool zeroPayments;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {false,
       {" 2/ 1/24         100.00          100.00    0.00            0.00       10,000.00",
        " 5/ 1/24         500.00          303.01    0.00          196.99        9,803.01"}},
      {true,
       {" 2/ 1/24         100.00          100.00    0.00            0.00       10,000.00",
        " 3/ 1/24           0.00          100.00    0.00         -100.00       10,100.00",
        " 4/ 1/24           0.00          101.00    0.00         -101.00       10,201.00",
        " 5/ 1/24         500.00          102.01    0.00          397.99        9,803.01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zeroPayments ? "zero payments" : "without");
    ResetCellStore();
    SettingsInForce().includeZeroPayments = c.zeroPayments ? 1 : 0;
    Originate(kMethodSkipPayment);
    Line(1, MakeDate(2024, 2, 1), 100);
    Line(2, MakeDate(2024, 5, 1), 500);
    const std::vector<std::string> t = Table();
    ASSERT_GE(t.size(), c.rows.size() + 3);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(t[i + 2], c.rows[i]);
    EXPECT_EQ(t[c.rows.size() + 2], std::string(80, '-'));
  }
}

TEST_F(RbtTableTest, SummaryPeriodsGiveSubtotalsOrSummaryRows) {
  // Six monthly payments of 1,000 from 1 February; quarters end in March and June.
  Originate(kMethodPaymentToPayment);
  for (int m = 2; m <= 7; ++m) Line(m - 1, MakeDate(2024, m, 1), 1000);

  const std::vector<std::string> both = Table('Q', 3);
  // February and March, then the first quarter's subtotal.
  ASSERT_GE(both.size(), 6u);
  EXPECT_EQ(both[4], std::string(80, '-'));
  EXPECT_EQ(both[5].substr(0, 9), "Subtotal:");
  EXPECT_NE(both[5].find("2,000.00"), std::string::npos) << both[5];

  const std::vector<std::string> only = Table('q', 3);
  // One row per quarter: March (February and March), June, and the July part-quarter.
  ASSERT_GE(only.size(), 5u);
  EXPECT_EQ(only[2].substr(0, 8), " 3/ 1/24");
  EXPECT_NE(only[2].find("2,000.00"), std::string::npos) << only[2];
  EXPECT_EQ(only[3].substr(0, 8), " 6/ 1/24");
  EXPECT_NE(only[3].find("3,000.00"), std::string::npos) << only[3];
  EXPECT_EQ(only[4].substr(0, 8), " 7/ 1/24");
}

TEST_F(RbtTableTest, ATableNeedsTwoLines) {
  Originate(kMethodPaymentToPayment);
  Line(1, MakeDate(2024, 2, 1), 50);
  EXPECT_TRUE(Table().empty());
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kLedgerNotCompleteMessage)});
}

TEST(RbtSummaryDue, AMonthOfTheSetBetweenTwoRows) {
  const MonthSet december = SummaryMonthSet('A', 12);
  struct Case {
    CalDate previous, date;
    bool due;
  };
  const Case cases[] = {
      {MakeDate(2024, 12, 1), MakeDate(2024, 12, 31), false},
      {MakeDate(2024, 12, 1), MakeDate(2025, 1, 1), true},
      {MakeDate(2024, 1, 1), MakeDate(2024, 11, 30), false},
      {MakeDate(2023, 1, 1), MakeDate(2024, 1, 1), true},  // a whole year passed
  };
  for (const Case& c : cases) EXPECT_EQ(RbtSummaryDue(december, c.previous, c.date), c.due);
}

}  // namespace
}  // namespace kvx
