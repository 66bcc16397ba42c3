// The payoff balance: what is owed on a date and the date a balance is reached, on the
// level loan, through rate changes, with interest in advance and under the rule of 78; and
// the payoff line of the screen answered at the end of a calculation.
#include "amortization/amz_payoff.h"

#include <gtest/gtest.h>

#include <string>

#include "amz_screen_fixture.h"
#include "amz_test_loans.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/recording_reporter.h"
#include "amortization/amz_columns.h"
#include "worksheet/cell_access.h"
#include "worksheet/screen_entry.h"

namespace kvx {
namespace {

constexpr double kCent = 0.005;

class AmzPayoffTest : public ::testing::Test {
 protected:
  AmzPayoffTest() : scope_(&reporter) { ResetCalcFlags(); }
  ~AmzPayoffTest() override { ResetCalcFlags(); }
  RecordingReporter reporter;

 private:
  ScopedReporter scope_;
};

// 10,000 at 12 % from 1 January 2026, 12 monthly payments of 888.49 from 1 February. The
// balances after payments 1 to 3 (February to April) are 9,211.51, 8,415.1351 and
// 7,610.796451 (1 % a month).
AmzLoan Level(LoanSettings s = {}) {
  AmzLoan loan = MakeLoan(s, 10000, 12, 12, 12);
  loan.payment = 888.49;
  return loan;
}

TEST_F(AmzPayoffTest, BalanceOnADate) {
  struct Case {
    const char* what;
    CalDate date;
    double balance;
  };
  const Case cases[] = {
      // Simple interest at 12 % on the 360 basis from the loan date.
      {"before the first payment", MakeDate(2026, 1, 20), 10000 * (1 + 0.12 * 19 / 360)},
      {"on the first payment date: its payment not yet made", MakeDate(2026, 2, 1), 10100},
      {"between payments 3 and 4: after the 3rd plus 15 days", MakeDate(2026, 4, 16), 7610.796451 * 1.005},
      {"on the date of payment 4: before it, with its interest", MakeDate(2026, 5, 1), 7610.796451 * 1.01},
      {"on the final date: the last payment due", MakeDate(2027, 1, 1), 888.463199},
      {"after the final date", MakeDate(2027, 1, 2), 0},
  };
  const AmzLoan loan = Level();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PayoffAnswer a = PayoffBalanceOn(loan, c.date);
    ASSERT_TRUE(a.ok);
    EXPECT_NEAR(a.balance, c.balance, 1e-4);
  }
  EXPECT_FALSE(PayoffBalanceOn(loan, MakeDate(2025, 12, 31)).ok);
  EXPECT_TRUE(reporter.messages.empty()) << "the model shows nothing";
  EXPECT_FALSE(CalcStopped());
}

TEST_F(AmzPayoffTest, BalanceCarriedAtTheRateInForceOnTheDate) {
  // With the option blocks, 15 % from 1 May: the balance after payment 4 (1 May, still at
  // 12 %) grows at 15 % to the 16th, and at 15 % for the whole period to 1 June.
  AmzLoan loan = Level();
  loan.extended = true;
  AmzRateChange change;
  change.line = 1;
  change.date = MakeDate(2026, 5, 1);
  change.rate = 0.15;
  change.rateGiven = change.paymentGiven = true;
  change.payment = 900;
  loan.options.changes.push_back(change);
  DeriveAmzWorkingValues(loan);
  const double after4 = 7610.796451 * 1.01 - 888.49;
  EXPECT_NEAR(PayoffBalanceOn(loan, MakeDate(2026, 5, 16)).balance, after4 * (1 + 0.15 * 15 / 360), 1e-4);
  EXPECT_NEAR(PayoffBalanceOn(loan, MakeDate(2026, 6, 1)).balance, after4 * 1.0125, 1e-4);
}

TEST_F(AmzPayoffTest, InterestInAdvanceGivesBackWhatRunsPastTheDate) {
  LoanSettings s;
  s.advance = true;
  const AmzLoan loan = Level(s);
  // The first payment leaves (10,000 - 888.49) / 0.99, which holds the interest to 1
  // March; paid off on 16 February, the 15 days after it come off.
  EXPECT_NEAR(PayoffBalanceOn(loan, MakeDate(2026, 2, 16)).balance, (10000 - 888.49) / 0.99 * 0.995, 1e-4);
}

// Rule of 78: 3,000 lent for 12 payments of 283.33 1/3, a finance charge of 400. After 3
// payments 33/78 of it is earned and 230.77 unearned (the published figure); after 4, 42/78.
AmzLoan Rule78Loan(double amount = 3000, double payment = 3400.0 / 12, double ratePercent = 24) {
  LoanSettings s;
  s.rule78 = true;
  AmzLoan loan = MakeLoan(s, amount, ratePercent, 12, 12);
  loan.payment = payment;
  return loan;
}

TEST_F(AmzPayoffTest, RuleOf78BalanceByDate) {
  const AmzLoan loan = Rule78Loan();
  const double after3 = 3000 + 400 * 33.0 / 78 - 3 * loan.payment;
  EXPECT_NEAR(12 * loan.payment - 3 * loan.payment - after3, 230.77, kCent) << "unearned after 3";
  // Between payments 3 and 4: simple interest for the 15 days since the 3rd.
  EXPECT_NEAR(PayoffBalanceOn(loan, MakeDate(2026, 4, 16)).balance, after3 * (1 + 0.24 * 15 / 360), 1e-6);
  // On the date of payment 4 that payment is not yet made.
  EXPECT_NEAR(PayoffBalanceOn(loan, MakeDate(2026, 5, 1)).balance, 3000 + 400 * 42.0 / 78 - 3 * loan.payment,
              1e-6);
}

TEST_F(AmzPayoffTest, DateForABalance) {
  struct Case {
    const char* what;
    AmzLoan loan;
    double amount;
    CalDate date;
    double balance;
  };
  const Case cases[] = {
      // What is owed before payment 4 (1 May) is 7,686.90; before payment 3, 8,499.29.
      {"the balance before a payment", Level(), 7686.90, MakeDate(2026, 5, 1), 7686.904416},
      {"a balance between two: the first payment it is reached by", Level(), 8000, MakeDate(2026, 5, 1),
       7686.904416},
      {"more than was lent: the first payment", Level(), 20000, MakeDate(2026, 2, 1), 10100},
      {"rule of 78, the balance before payment 4", Rule78Loan(), 2365.38, MakeDate(2026, 5, 1), 2365.384615},
      {"rule of 78 between two", Rule78Loan(), 2400, MakeDate(2026, 5, 1), 2365.384615},
      // At a zero rate no interest is earned: the square term of the rule vanishes and the
      // root is the line's, (1,200 - 750 + 100) / 100 = 5.5, taken up to payment 6.
      {"rule of 78 at a zero rate", Rule78Loan(1200, 100, 0), 750, MakeDate(2026, 7, 1), 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCalcFlags();
    const PayoffAnswer a = PayoffDateFor(c.loan, c.amount);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.date, c.date);
    EXPECT_NEAR(a.balance, c.balance, 1e-4);
    EXPECT_FALSE(NumericFailed());
  }
  EXPECT_TRUE(reporter.messages.empty());
}

// Either way round the two answers agree: the balance owed on a payment date leads back to
// that date.
TEST_F(AmzPayoffTest, BalanceAndDateAnswerEachOther) {
  for (const AmzLoan& loan : {Level(), Rule78Loan()}) {
    for (int k = 1; k <= 12; ++k) {
      const CalDate date = AmzPaymentDate(loan, k);
      const PayoffAnswer owed = PayoffBalanceOn(loan, date);
      const PayoffAnswer back = PayoffDateFor(loan, owed.balance);
      EXPECT_EQ(back.date, date) << "payment " << k << (Rule78Divides(loan) ? " rule of 78" : "");
      EXPECT_NEAR(back.balance, owed.balance, 1e-9);
    }
  }
}

// The payoff line on the screen, answered after the loan's own solve.
class AmzPayoffLineTest : public AmzScreenFixture {
 protected:
  // 10,000 at 12 % from 1 January 2026 for 12 monthly payments from 1 February: the
  // payment is solved, 888.49 (888.4879 unrounded).
  void TypeLoan() {
    Type(kAmzAmount, "10000");
    Type(kAmzLoanDate, "1/1/26");
    Type(kAmzRate, "12");
    Type(kAmzFirst, "2/1/26");
    Type(kAmzPeriods, "12");
  }
  double Balance() { return ReadNumber(kAmzPayoffBlock, 1, kAmzPayoffBalance).value; }
  CalDate Date() { return ReadDate(kAmzPayoffBlock, 1, kAmzPayoffDate).date; }
};

TEST_F(AmzPayoffLineTest, ADateGetsItsBalance) {
  TypeLoan();
  Type(kAmzPayoffDate, "4/16/26");
  Command(kScreenCalculate);
  EXPECT_TRUE(reporter_.messages.empty());
  EXPECT_EQ(State(kAmzPayment), CellState::kComputed);
  EXPECT_EQ(State(kAmzPayoffBalance), CellState::kComputed);
  const double p = 888.48788680;
  const double after3 = ((10000 * 1.01 - p) * 1.01 - p) * 1.01 - p;
  EXPECT_NEAR(Balance(), after3 * 1.005, 1e-4);
  EXPECT_EQ(Shown(kAmzPayoffBalance), "       7,648.86");
  // The next calculation finds it again from the date.
  Command(kScreenCalculate);
  EXPECT_NEAR(Balance(), after3 * 1.005, 1e-4);
  EXPECT_EQ(State(kAmzPayoffDate), CellState::kInput);
}

TEST_F(AmzPayoffLineTest, ADateBeforeTheLoanShowsItsMessageAndTheRestStands) {
  TypeLoan();
  Type(kAmzPayoffDate, "12/1/25");
  Command(kScreenCalculate);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "It makes no sense to ask for the loan balance before the loan date.");
  EXPECT_FALSE(CalcStopped()) << "the payoff message does not stop the calculation";
  EXPECT_EQ(State(kAmzPayoffBalance), CellState::kEmpty);
  EXPECT_EQ(State(kAmzPayment), CellState::kComputed);
  EXPECT_EQ(Look(kAmzPayment), 0x70) << "the screen is drawn with the answers";
}

TEST_F(AmzPayoffLineTest, ABalanceGetsItsDate) {
  struct Case {
    const char* typed;
    CellState state;  // of the balance afterwards
    double balance;
  };
  const Case cases[] = {
      // What is owed before payment 4 (1 May) is 7,686.9109: within a cent the typed
      // amount stays, a cent and more away it is replaced.
      {"7686.91", CellState::kInput, 7686.91},
      {"7686.90", CellState::kDefault, 7686.910883},
      {"8000", CellState::kDefault, 7686.910883},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ResetCellStore();
    Paint(true);
    TypeLoan();
    Type(kAmzPayoffBalance, c.typed);
    Command(kScreenCalculate);
    EXPECT_TRUE(reporter_.messages.empty());
    EXPECT_EQ(Date(), MakeDate(2026, 5, 1));
    EXPECT_EQ(State(kAmzPayoffDate), CellState::kComputed);
    EXPECT_EQ(State(kAmzPayoffBalance), c.state);
    EXPECT_NEAR(Balance(), c.balance, 1e-6);
    // Calculated again, the line stands as it was left.
    Command(kScreenCalculate);
    EXPECT_EQ(Date(), MakeDate(2026, 5, 1));
    EXPECT_EQ(State(kAmzPayoffBalance), c.state);
  }
}

}  // namespace
}  // namespace kvx
