// The amortization screen with its option area: what the option blocks read, check, sort
// and ask, and the answers they get, through the worksheet model as the keys leave it.
#include "amortization/amz_option_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "amz_screen_fixture.h"
#include "fincore/dates.h"
#include "worksheet/cell_marks.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

constexpr ColumnId kAmount = 50, kLoanDate = 51, kRate = 52, kFirst = 53, kPeriods = 54,
                   kPayment = 57, kSeriesStart = 64, kBalloonDate = 69, kBalloonAmount = 70,
                   kChangeDate = 71, kChangeRate = 72, kChangeAmount = 73, kInterestOnly = 77,
                   kTarget = 78, kSkipMonths = 79;

class AmzOptionsTest : public AmzScreenFixture {
 protected:
  void SetUp() override {
    AmzScreenFixture::SetUp();
    ToggleExtendedOptions();
  }
  void TypeAt(ColumnId column, int line, const std::string& text) {
    BeginKeyCommand();
    ASSERT_FALSE(EntryFailed(AcceptEntry(BlockOfColumn(column), line, column, text))) << column;
  }
  // 10,000 at 12 % from 1 January 2026, 12 monthly payments from 1 February.
  void TypeLoan(const char* payment = "") {
    Type(kAmount, "10000");
    Type(kLoanDate, "1/1/26");
    Type(kRate, "12");
    Type(kFirst, "2/1/26");
    Type(kPeriods, "12");
    if (*payment != 0) Type(kPayment, payment);
  }
  double Number(ColumnId column, int line = 1) { return ReadNumber(BlockOfColumn(column), line, column).value; }
  CellState StateAt(ColumnId column, int line) {
    const Cell* c = FindCell(BlockOfColumn(column), line, column);
    return c == nullptr ? CellState::kEmpty : c->state;
  }
};

TEST_F(AmzOptionsTest, ToggleShowsTheOptionAreaWithItsHeadings) {
  const std::vector<std::string> screen = [&] {
    std::vector<std::string> rows;
    for (int r = 1; r <= 25; ++r) rows.push_back(console_.Buffer().RowText(r, 1, 80));
    return rows;
  }();
  std::string all;
  for (const std::string& r : screen) all += r + "\n";
  for (const char* heading : {"Additional periodic pmts:", "(0 for regular skipped pmts)", "Balloon Payments",
                              "Rate Changes and Changes in Payment", "Int only til", "Princ target",
                              "No payment months", "Skip months", "Check payoff balance here:",
                              "Balance as of"}) {
    EXPECT_NE(all.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(console_.Buffer().RowText(25, 1, 80).find("InclReg"), std::string::npos);
  EXPECT_EQ(LastBlock(kAMZ), 15);
  ToggleExtendedOptions();
  EXPECT_EQ(LastBlock(kAMZ), 9);
  EXPECT_EQ(console_.Buffer().RowText(25, 1, 80).find("InclReg"), std::string::npos);
}

TEST_F(AmzOptionsTest, EachFaultShowsItsOneMessage) {
  struct Entry {
    ColumnId column;
    int line;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    const char* message;  // "" for a cell error alone
    ColumnId cellError;   // 0 for none
    bool advance = false;
  };
  const Case cases[] = {
      {"rate change on the loan date", {{kChangeDate, 1, "1/1/26"}, {kChangeRate, 1, "10"}},
       "Rate change cannot precede date of loan.", 0},
      {"rate change on the last payment date", {{kChangeDate, 1, "1/1/27"}, {kChangeRate, 1, "10"}},
       "You can't change rate or payment amount after the last regular payment.", 0},
      {"two rate changes on one date",
       {{kChangeDate, 1, "6/1/26"}, {kChangeRate, 1, "10"}, {kChangeDate, 2, "6/1/26"}, {kChangeRate, 2, "11"}},
       "You can't adjust the interest rate twice on the same date.", 0},
      {"a balloon before the typed first payment", {{kBalloonDate, 1, "1/15/26"}, {kBalloonAmount, 1, "500"}},
       "Balloon cannot precede first regular payment.", 0},
      {"interest only before the first payment", {{kInterestOnly, 1, "1/15/26"}},
       "Date that principal repayment begins cannot precede first payment date.", 0},
      {"a balloon before the interest-only date",
       {{kInterestOnly, 1, "6/1/26"}, {kBalloonDate, 1, "3/1/26"}, {kBalloonAmount, 1, "500"}},
       "No balloon can precede first repayment of principal.", 0},
      {"interest only past the last payment", {{kInterestOnly, 1, "2/1/27"}},
       "Principal repayment must begin before the last payment date.", 0},
      {"a target above what the payments can repay", {{kInterestOnly, 1, "6/1/26"}, {kTarget, 1, "1300"}},
       "Your principal reduction target is too high.", 0},
      {"a series starting before the loan", {{kSeriesStart, 1, "12/1/25"}, {68, 1, "50"}, {65, 1, "3"}},
       "Your dates are out of order.", 0},
      {"rate changes with interest in advance", {{kChangeDate, 1, "6/1/26"}, {kChangeRate, 1, "10"}},
       "Sorry - you can't change rates when interest is computed in advance.", 0, true},
      {"month 13", {{kSkipMonths, 1, "13"}}, "", kSkipMonths},
      {"a range with no start", {{kSkipMonths, 1, "-3"}}, "", kSkipMonths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCellStore();
    ResetSettingsInForce();
    SettingsInForce().interestPaid = c.advance ? 1 : 0;
    PaintAmzScreen(true);
    reporter_.messages.clear();
    reporter_.cellErrors.clear();
    TypeLoan();
    for (const Entry& e : c.entries) TypeAt(e.column, e.line, e.text);
    Command(kScreenCalculate);
    if (*c.message == 0) {
      EXPECT_TRUE(reporter_.messages.empty());
    } else {
      ASSERT_EQ(reporter_.messages.size(), 1u);
      EXPECT_EQ(reporter_.messages[0], c.message);
    }
    EXPECT_TRUE(CalcStopped());
    ASSERT_EQ(reporter_.cellErrors.size(), c.cellError != 0 ? 1u : 0u);
    if (c.cellError != 0) {
      EXPECT_EQ(reporter_.cellErrors[0].first, c.cellError);
    }
    EXPECT_NE(State(kPayment), CellState::kComputed);
  }
}

// A rate typed as "?" in a rate-change line is refused at the cell.
TEST_F(AmzOptionsTest, UnknownMarkOnARateChangeRateBlinks) {
  TypeLoan();
  TypeAt(kChangeDate, 1, "6/1/26");
  TypeAt(kChangeAmount, 1, "900");
  MarkUnknown(12, 1, kChangeRate);
  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.cellErrors.size(), 1u);
  EXPECT_EQ(reporter_.cellErrors[0], std::make_pair(kChangeRate, 1));
  EXPECT_TRUE(reporter_.messages.empty());
}

// The balloon lines come into date order and one date's lines merge, even when a check
// after them stops the calculation.
TEST_F(AmzOptionsTest, BalloonsSortAndMergeEvenWhenALaterCheckFails) {
  TypeLoan();
  TypeAt(kBalloonDate, 1, "5/1/26");
  TypeAt(kBalloonAmount, 1, "100");
  TypeAt(kBalloonDate, 2, "3/1/26");
  TypeAt(kBalloonAmount, 2, "200");
  TypeAt(kBalloonDate, 3, "5/1/26");
  TypeAt(kBalloonAmount, 3, "50");
  TypeAt(kChangeDate, 1, "9/1/26");
  TypeAt(kChangeRate, 1, "10");
  TypeAt(kChangeDate, 2, "4/1/26");
  TypeAt(kChangeRate, 2, "11");
  TypeAt(kChangeDate, 3, "1/1/26");  // on the loan date: refused after the sort
  TypeAt(kChangeRate, 3, "9");
  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Rate change cannot precede date of loan.");
  ASSERT_EQ(LineCount(11), 2);
  EXPECT_EQ(ReadDate(11, 1, kBalloonDate).date, MakeDate(2026, 3, 1));
  EXPECT_EQ(Number(kBalloonAmount, 1), 200);
  EXPECT_EQ(ReadDate(11, 2, kBalloonDate).date, MakeDate(2026, 5, 1));
  EXPECT_EQ(Number(kBalloonAmount, 2), 150);
  EXPECT_EQ(ReadDate(12, 1, kChangeDate).date, MakeDate(2026, 1, 1));
  EXPECT_EQ(ReadDate(12, 2, kChangeDate).date, MakeDate(2026, 4, 1));
  EXPECT_EQ(ReadDate(12, 3, kChangeDate).date, MakeDate(2026, 9, 1));
  // The screen shows the new order.
  EXPECT_EQ(console_.Buffer().RowText(BlockInfo(11).topRow + 2, ColumnInfo(kBalloonAmount).left,
                                      ColumnInfo(kBalloonAmount).right),
            "      150.00");
}

TEST_F(AmzOptionsTest, BalloonSettingQuestionFlipsTheSettingOnlyOnYes) {
  struct Case {
    const char* what;
    uint8_t addedOn;
    const char* balloon;
    YesNo answer;
    const char* question;
    uint8_t after;
  };
  const Case cases[] = {
      {"a balloon of 0 added to the payment", 1, "0", YesNo::kYes,
       "Do you want to change \"Balloon includes regular pmt\" setting to \"YES\"? ", 0},
      {"answered no", 1, "0", YesNo::kNo,
       "Do you want to change \"Balloon includes regular pmt\" setting to \"YES\"? ", 1},
      {"a balloon of the payment that includes it", 0, "888.50", YesNo::kYes,
       "Do you want to change \"Balloon includes regular pmt\" setting to \"NO\"? ", 1},
      {"an ordinary balloon", 0, "2000", YesNo::kYes, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCellStore();
    ResetSettingsInForce();
    SettingsInForce().balloonAddedOn = c.addedOn;
    PaintAmzScreen(true);
    reporter_.questions.clear();
    reporter_.answers = {c.answer};
    TypeLoan("888.49");
    TypeAt(kBalloonDate, 1, "6/1/26");
    TypeAt(kBalloonAmount, 1, c.balloon);
    Command(kScreenCalculate);
    if (*c.question == 0) {
      EXPECT_TRUE(reporter_.questions.empty());
    } else {
      ASSERT_EQ(reporter_.questions.size(), 1u);
      EXPECT_EQ(reporter_.questions[0], c.question);
    }
    EXPECT_EQ(SettingsInForce().balloonAddedOn, c.after);
  }
}

// HP 12c Platinum reference guide, adjustable-rate example, as typed: the change line's
// payment comes out as 504.35 in the Computed look.
TEST_F(AmzOptionsTest, RateChangeLineGetsItsReamortizedPayment) {
  Type(kAmount, "50000");
  Type(kLoanDate, "1/1/26");
  Type(kRate, "11.5");
  Type(kFirst, "2/1/26");
  Type(kPeriods, "360");
  Type(kPayment, "495.15");
  TypeAt(kChangeDate, 1, "1/1/29");  // the 36th payment
  TypeAt(kChangeRate, 1, "11.75");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_EQ(StateAt(kChangeAmount, 1), CellState::kComputed);
  EXPECT_DOUBLE_EQ(Number(kChangeAmount, 1), 504.35);
  // A calculation again finds it again rather than reading its own answer.
  Command(kScreenCalculate);
  EXPECT_DOUBLE_EQ(Number(kChangeAmount, 1), 504.35);
}

// The payment is solved with the options in the schedule, and the term search runs the
// options too.
TEST_F(AmzOptionsTest, OptionsChangeThePaymentAndTheTerm) {
  TypeLoan();
  Command(kScreenCalculate);
  EXPECT_NEAR(Number(kPayment), 888.49, 0.005);
  // A balloon of 2,000 standing for the last payment.
  TypeAt(kBalloonDate, 1, "1/1/27");
  TypeAt(kBalloonAmount, 1, "2000");
  Command(kScreenCalculate);
  const double a11 = (1 - std::pow(1.01, -11)) / 0.01;
  EXPECT_NEAR(Number(kPayment), (10000 - 2000 * std::pow(1.01, -12)) / a11, 0.005);
  EXPECT_TRUE(reporter_.messages.empty());

  // The payment typed, the term wanted: with no payment in June to August, twelve paying
  // months run to April 2027 and leave the interest of the three skipped ones, which a
  // 16th period in May pays.
  ResetCellStore();
  PaintAmzScreen(true);
  Type(kAmount, "10000");
  Type(kLoanDate, "1/1/26");
  Type(kRate, "12");
  Type(kFirst, "2/1/26");
  Type(kPayment, "888.49");
  TypeAt(kSkipMonths, 1, "6-8");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_EQ(State(kPeriods), CellState::kComputed);
  EXPECT_EQ(Number(kPeriods), 16);
  EXPECT_EQ(ReadDate(8, 1, 55).date, MakeDate(2027, 5, 1));
}

// 200 lent, twenty biweekly payments of 9.50 and a balloon of 30 three weeks after the
// last: 220 paid back, so the rate is positive. The balloon waits for the regular payments
// (taken first, it left them unpaid and only a negative rate balanced the loan).
TEST_F(AmzOptionsTest, ABalloonAfterTheLastPaymentComesLast) {
  SettingsInForce().basis = 0;  // biweekly payments run on the 365 basis
  Type(kAmount, "200");
  Type(kLoanDate, "4/3/78");
  Type(kFirst, "4/11/78");
  Type(kPeriods, "20");
  Type(56, "26");
  Type(kPayment, "9.50");
  Type(58, "0");
  TypeAt(kBalloonDate, 1, "1/23/79");
  TypeAt(kBalloonAmount, 1, "30");
  Command(kScreenCalculate);
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  const double rate = Number(kRate);
  EXPECT_NEAR(rate, 0.2190, 0.0005);  // the schedule's own figure
  EXPECT_NEAR(Number(59), rate, 0.0005);  // no points: the APR is the rate

  // The payment found back from that rate is the one typed.
  Type(kRate, std::to_string(rate * 100));
  Type(kPayment, "");
  Command(kScreenCalculate);
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  EXPECT_NEAR(Number(kPayment), 9.50, 0.005);
}

}  // namespace
}  // namespace kvx
