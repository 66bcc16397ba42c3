// The mortgage screen's calculation, its APR if held to full term and the comparison of
// two mortgages, on the worksheet model.
#include "mortgage/mortgage_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "mortgage/mortgage_apr.h"
#include "mortgage/mortgage_what_if.h"
#include "windows/attributes.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

double Monthly(double j) { return 12 * std::log(1 + j / 12); }

class MortgageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&console_);
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetCalcFlags();
    SetColorDisplay(true);
    SetDrawnScreen(kMTG);
  }
  void TearDown() override {
    ResetCalcFlags();
    InstallConsole(previous_);
  }
  static void Put(int line, ColumnId c, double v) { WriteNumber(line, c, CellState::kInput, v); }
  static double Get(int line, ColumnId c) { return ReadNumber(kMortgageBlock, line, c).value; }
  static CellState StateOf(int line, ColumnId c) { return ReadNumber(kMortgageBlock, line, c).state; }
  // Price 200,000, 20 % down, 30 years at 6 % nominal monthly, no taxes.
  static void Example(int line) {
    Put(line, kMtgPrice, 200000);
    Put(line, kMtgDown, 0.20);
    Put(line, kMtgYears, 30);
    Put(line, kMtgRate, Monthly(0.06));
  }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scope_{&reporter_};
  Console* previous_ = nullptr;
};

// The monthly total is the level payment of 160,000 over 360 months at 0.5 % a month:
// 160,000 x 0.005 / (1 - 1.005^-360) = 959.28.
TEST_F(MortgageTest, MonthlyTotalOfTheExample) {
  Example(1);
  CalculateMortgages();
  EXPECT_NEAR(Get(1, kMtgTotal), 959.28, 0.005);
  EXPECT_EQ(StateOf(1, kMtgTotal), CellState::kComputed);
  EXPECT_DOUBLE_EQ(Get(1, kMtgAmount), 160000);
  EXPECT_DOUBLE_EQ(Get(1, kMtgCash), 40000);
  EXPECT_TRUE(reporter_.messages.empty());
}

// Each way of giving the down payment, and the price found from a monthly total.
TEST_F(MortgageTest, DownPaymentAndPriceFromWhatWasTyped) {
  struct Case {
    const char* name;
    double price, points, down, cash, amount, total;  // -1: not typed
    ColumnId sought;
    double expected;
  };
  const double total = 160000 * 0.005 / (1 - std::pow(1.005, -360));
  const Case cases[] = {
      // cash = down x price + points x (price - down x price): 40,000 + 0.02 x 160,000.
      {"cash with points", 200000, 0.02, -1, 43200, -1, -1, kMtgAmount, 160000},
      {"cash with points gives % down", 200000, 0.02, -1, 43200, -1, -1, kMtgDown, 0.20},
      {"amount borrowed gives the cash", 200000, 0.02, -1, -1, 160000, -1, kMtgCash, 43200},
      {"price from the total and % down", -1, 0, 0.20, -1, -1, total, kMtgPrice, 200000},
      {"price from the total and the cash", -1, 0.02, -1, 43200, -1, total, kMtgPrice, 200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    if (c.price >= 0) Put(1, kMtgPrice, c.price);
    Put(1, kMtgPoints, c.points);
    if (c.down >= 0) Put(1, kMtgDown, c.down);
    if (c.cash >= 0) Put(1, kMtgCash, c.cash);
    if (c.amount >= 0) Put(1, kMtgAmount, c.amount);
    if (c.total >= 0) Put(1, kMtgTotal, c.total);
    Put(1, kMtgYears, 30);
    Put(1, kMtgRate, Monthly(0.06));
    CalculateMortgages();
    EXPECT_NEAR(Get(1, c.sought), c.expected, 1e-6 * std::fabs(c.expected));
    EXPECT_EQ(StateOf(1, c.sought), CellState::kComputed);
  }
}

// A balloon with years but no amount and a typed monthly total: the balloon is what is
// still owed on the loan grown to its due date. With the example's own payment nothing is
// left; 100 a month less leaves 100 x A(0.5 %, 360) grown five years.
TEST_F(MortgageTest, BalloonAmountFromATypedTotal) {
  const double payment = 160000 * 0.005 / (1 - std::pow(1.005, -360));
  Example(1);
  Put(1, kMtgTotal, payment - 100);
  Put(1, kMtgBalloonYears, 5);
  CalculateMortgages();
  const double shortfall = 100 * (1 - std::pow(1.005, -360)) / 0.005;
  EXPECT_NEAR(Get(1, kMtgBalloonAmount), shortfall * std::pow(1.005, 60), 1e-6);
}

TEST_F(MortgageTest, LineProblemsShowTheirMessageAndSkipOnlyTheirLine) {
  struct Case {
    const char* name;
    void (*fill)(int line);
    const char* message;
    ColumnId blinking;  // 0 none
  };
  const Case cases[] = {
      {"term not positive", [](int l) { Example(l); Put(l, kMtgYears, 0); },
       "Mortgage term (\"Yrs\") must be a positive number.", kMtgYears},
      {"balloon amount without years", [](int l) { Example(l); Put(l, kMtgBalloonAmount, 5000); },
       "You must specify how many years from now the balloon payment is to be made.", 0},
      {"amount above price",
       [](int l) {
         Example(l);
         Put(l, kMtgAmount, 250000);
       },
       "Amount borrowed cannot exceed price.", kMtgAmount},
      {"nothing left to compute",
       [](int l) {
         Example(l);
         Put(l, kMtgTotal, 900);
         Put(l, kMtgBalloonYears, 5);
         Put(l, kMtgBalloonAmount, 1000);
       },
       "Leave PRICE or MONTHLY PAYMENT or ANY BALLOON AMOUNT blank, to be computed.", 0},
      {"price from an amount borrowed",
       [](int l) {
         Put(l, kMtgAmount, 160000);
         Put(l, kMtgYears, 30);
         Put(l, kMtgRate, Monthly(0.06));
         Put(l, kMtgTotal, 900);
       },
       "Fill in Percent Down or Cash Required for computation of price. ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetCellStore();
    reporter_ = RecordingReporter{};
    c.fill(1);
    Example(2);
    CalculateMortgages();
    ASSERT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.messages[0], c.message);
    EXPECT_EQ(reporter_.cellErrors.size(), c.blinking != 0 ? 1u : 0u);
    if (c.blinking != 0) {
      EXPECT_EQ(reporter_.cellErrors[0].first, c.blinking);
    }
    EXPECT_NEAR(Get(2, kMtgTotal), 959.28, 0.005) << "the next line is still computed";
  }
}

// The APR if held to full term is twelve times the monthly rate at which the payments are
// worth the amount received after points; published APR-with-points figures.
TEST_F(MortgageTest, AprHeldToFullTermMatchesPublishedFigures) {
  struct Case {
    const char* source;
    double amount, rate, payment, received, apr;
  };
  const Case cases[] = {
      {"2 points", 60000, 0.115, 594.17, 58800, 0.1176},
      {"a 150 fee", 60000, 0.115, 594.17, 59850, 0.1153},
      {"a 750 fee", 160000, 0.055, 908.46, 159250, 0.0554},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    MortgageTerms t;
    t.amount = c.amount;
    t.points = 1 - c.received / c.amount;
    t.years = 30;
    t.delta = Monthly(c.rate);
    t.payment = c.payment;
    const AprResult r = MortgageAPR(t, FullTerm(t), true);
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.apr, c.apr, 0.00005);  // published to two decimals of a percent
  }
}

// Loan A: 100,000 over 30 years at 7 % with no points; loan B: the same at 6.5 % with 2
// points. Worked by hand:
//  - A's payment is 100,000 x i / (1 - (1 + i)^-360) at i = 0.07/12: 665.30. Without
//    points the APR at any holding period is the rate itself, 7 %.
//  - B's payment at i = 0.065/12 is 632.07; held to term its APR is the rate at which
//    360 payments of 632.07 are worth the 98,000 received: 6.6953 %.
//  - Held x years, B's value is its payments for 12x - 1 months plus the balance then
//    owed (at 6.5 %), discounted at the APR; B's APR falls from far above 7 % (the 2
//    points over a short time) to 6.6953 % and equals A's 7 % at x = 4.862 years, which
//    cut to whole months is 58 months: 4 years and 10 months. Held longer, B is cheaper.
TEST_F(MortgageTest, ComparisonOfPointsAgainstRate) {
  auto terms = [](double rate, double points) {
    MortgageTerms t;
    t.amount = 100000;
    t.points = points;
    t.years = 30;
    t.delta = Monthly(rate);
    const double i = rate / 12;
    t.payment = 100000 * i / (1 - std::pow(1 + i, -360));
    return t;
  };
  const MortgageTerms a = terms(0.07, 0), b = terms(0.065, 0.02);
  const std::vector<std::string> expected = {
      " Mortgage A if held to term, APR =  7.0000",
      " Mortgage B if held to term, APR =  6.6953",
      "",
      " APR's cross at  7.0000 for duration 4 years, 10 months.",
      " If mortgage is held for longer than 4 years, 10 months,",
      "    then Mortgage B is better.",
  };
  EXPECT_EQ(CompareMortgages(a, 'A', b, 'B'), expected);
  // With B's points gone it is cheaper at every holding period.
  const std::vector<std::string> always = CompareMortgages(a, 'A', terms(0.065, 0), 'B');
  EXPECT_EQ(always.back(), " Mortgage B is always better.");
}

TEST_F(MortgageTest, DurationLeavesOutAZeroPart) {
  EXPECT_EQ(DurationText(4 + 10 / 12.0), "4 years, 10 months");
  EXPECT_EQ(DurationText(5), "5 years");
  EXPECT_EQ(DurationText(7 / 12.0), "7 months");
}

// Columns 1 (price) and 7 (rate), increments 10,000 and 0.25, lines 2 and 3: (2 + 1) x
// (3 + 1) - 1 = 11 new lines. The rate, the inner column, varies fastest.
TEST_F(MortgageTest, WhatIfWritesEveryCombinationBelowTheLine) {
  Example(1);
  CalculateMortgages();
  ASSERT_TRUE(WriteWhatIfLines(1, {{1, 10000, 2}, {7, 0.25, 3}}));
  ASSERT_EQ(LineCount(kMortgageBlock), 12);
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const int line = k + 1;
    const double price = 200000 + 10000 * (k / 4);
    const double rate = 0.06 + 0.0025 * (k % 4);
    EXPECT_DOUBLE_EQ(Get(line, kMtgPrice), price);
    EXPECT_NEAR(Get(line, kMtgRate), Monthly(rate), 1e-12);
    const double i = rate / 12;
    EXPECT_NEAR(Get(line, kMtgTotal), 0.8 * price * i / (1 - std::pow(1 + i, -360)), 1e-6);
    EXPECT_EQ(StateOf(line, kMtgTotal), CellState::kComputed);
  }
}

TEST_F(MortgageTest, WhatIfRefusesColumnsWithoutInput) {
  Example(1);
  CalculateMortgages();
  EXPECT_EQ(WhatIfProblem(1, {{9, 100, 1}}), " Columns you vary must contain input information.");
  EXPECT_EQ(WhatIfProblem(1, {{1, 1, 1}, {3, 1, 1}, {6, 1, 1}, {7, 1, 1}}), " Enter up to 3 column numbers.");
  EXPECT_EQ(WhatIfProblem(1, {{1, 1, 127}}),
            "That would be too many lines; try a smaller number, or delete some lines first.");
  EXPECT_FALSE(WriteWhatIfLines(1, {{9, 100, 1}}));
  EXPECT_EQ(LineCount(kMortgageBlock), 1);
}

// Numbers typed at the what-if prompts are checked as numbers before they become counts:
// a column number far out of range is no column, and counts whose combinations would not
// fit in any int are still only too many for the room.
TEST_F(MortgageTest, WhatIfPromptsRefuseHugeColumnsAndCounts) {
  Example(1);
  CalculateMortgages();
  auto type = [&](const char* text) {
    console_.PushText(text);
    console_.PushKey(13, scan::kEnter);
  };
  type("99999999999");
  type("1 3 7");
  type("1000 0.01 0.25");
  type("2000 2000 2000");
  type("99999999999 0 0");
  console_.PushKey(27, scan::kEsc);
  WhatIfTable(1, 6);
  const std::string room = " Room allocated for only " + std::to_string(BlockInfo(kMortgageBlock).bottomRow - 6) +
                           " lines in all.";
  EXPECT_EQ(reporter_.messages,
            (std::vector<std::string>{" Columns you vary must contain input information.", room, room}));
  EXPECT_EQ(LineCount(kMortgageBlock), 1);
}

}  // namespace
}  // namespace kvx
