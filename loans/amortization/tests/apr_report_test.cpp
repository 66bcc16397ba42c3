// The truth-in-lending report's figures and lines, without a screen.
#include "amortization/apr_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "amz_test_loans.h"
#include "fincore/dates.h"
#include "fincore/rates.h"
#include "amortization/amz_solve.h"

namespace kvx {
namespace {

// 10,000 at 12 %, monthly, 12 payments, lent 15 January 2026, first payment 1 March 2026,
// the first interest prepaid (16 days on the 360 basis: 53.33); the payment held unrounded
// as the screen holds it, 100 x 10,000 / (1 - 1.01^-12) / 100 = 888.4878868.
AmzLoan PrepaidLoan(DayBasis basis, CalDate loanDate = MakeDate(2026, 1, 15)) {
  LoanSettings s;
  s.basis = basis;
  AmzLoan loan = MakeLoan(s, 10000, 12, 12, 12, MakeDate(2026, 3, 1), loanDate);
  EXPECT_TRUE(SolvePayment(loan));
  return loan;
}

double Percent(const AprReportFigures& f) { return f.apr.apr * 100; }

// Expected figures worked independently: each payment discounted from its 30/360 date at
// the monthly rate i, compounded over days / 30 months, i found by bisection (a short
// script, not this code); the APR is 12 i. They agree with the screen's own search to the
// fourth decimal. Totals: 12 x 888.4878868 (+ 12 x the extra), to the cent.
TEST(AprReportTest, BoxesOfThePrepaidLoan) {
  struct Case {
    double points, costs, extra;
    double apr, charge, financed, total;
  };
  const Case cases[] = {
      {2, 0, 0, 15.5818, 915.18, 9746.67, 10661.85},
      {3, 0, 0, 17.4077, 1015.18, 9646.67, 10661.85},
      {2, 100, 0, 17.4077, 1015.18, 9646.67, 10661.85},  // 100 of costs act as one more point
      {2, 0, 5, 16.5744, 975.18, 9746.67, 10721.85},     // 5 a payment: 60 more charge
      {2, 100, 5, 18.4044, 1075.18, 9646.67, 10721.85},
      {0, 0, 0, 12.0071, 715.18, 9946.67, 10661.85},
  };
  const AmzLoan loan = PrepaidLoan(DayBasis::k360);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " points, " << c.costs << " costs, " << c.extra << " extra");
    const AprReportFigures f = ComputeAprReport(loan, {c.points / 100, c.costs, c.extra});
    EXPECT_TRUE(f.apr.converged);
    EXPECT_NEAR(Percent(f), c.apr, 0.0001);
    EXPECT_DOUBLE_EQ(f.financeCharge, c.charge);
    EXPECT_DOUBLE_EQ(f.amountFinanced, c.financed);
    EXPECT_DOUBLE_EQ(f.totalOfPayments, c.total);
    // The boxes add up to the cent.
    EXPECT_DOUBLE_EQ(RoundToCents(f.amountFinanced + f.financeCharge), f.totalOfPayments);
  }
}

// Without prepaid interest the amount financed is the amount less the points; with no
// points the APR is the loan rate itself.
TEST(AprReportTest, WholeFirstPeriodAndThe365Basis) {
  const AmzLoan february = PrepaidLoan(DayBasis::k360, MakeDate(2026, 2, 1));
  AprReportFigures f = ComputeAprReport(february, {});
  EXPECT_NEAR(Percent(f), 12.0000, 0.0001);
  EXPECT_DOUBLE_EQ(f.financeCharge, 661.85);
  EXPECT_DOUBLE_EQ(f.amountFinanced, 10000.00);
  f = ComputeAprReport(february, {0, 0, 5});
  EXPECT_NEAR(Percent(f), 13.0672, 0.0001);  // the same independent reworking
  EXPECT_DOUBLE_EQ(f.financeCharge, 721.85);

  // 365 basis: 17 actual days prepaid, 10,000 x 12 % x 17 / 365 = 55.89; the APR worked
  // with each payment discounted over its actual days / 365.
  const AmzLoan actual = PrepaidLoan(DayBasis::k365);
  f = ComputeAprReport(actual, {0.02, 0, 0});
  EXPECT_DOUBLE_EQ(f.amountFinanced, 9744.11);
  EXPECT_DOUBLE_EQ(f.financeCharge, 917.74);
  EXPECT_NEAR(Percent(f), 15.6753, 0.0001);
  // With no costs the report's APR is the screen's own.
  AmzLoan pointed = actual;
  pointed.points = 0.02;
  EXPECT_DOUBLE_EQ(f.apr.apr, ComputeAPR(pointed).apr);
  // The extra cost repays nothing: on a basis where every payment is discounted from its
  // date it raises the charge by 12 x 5 and the APR above that of the loan without it.
  const AprReportFigures extra = ComputeAprReport(actual, {0.02, 0, 5});
  EXPECT_DOUBLE_EQ(extra.financeCharge, 977.74);
  EXPECT_GT(Percent(extra), Percent(f) + 0.9);
}

// Published: 60,000 at 11.5 %, 360 monthly payments of 594.17; 2 points give an APR of
// 11.76 %, a fee of 150 one of 11.53 % (HP 12c user's guide, APR examples).
TEST(AprReportTest, PublishedPointsAndFee) {
  LoanSettings s;
  s.prepaid = false;
  AmzLoan loan = MakeLoan(s, 60000, 11.5, 12, 360);
  ASSERT_TRUE(SolvePayment(loan));
  EXPECT_NEAR(loan.payment, 594.17, 0.005);
  EXPECT_NEAR(Percent(ComputeAprReport(loan, {0.02, 0, 0})), 11.76, 0.005);
  EXPECT_NEAR(Percent(ComputeAprReport(loan, {0, 150, 0})), 11.53, 0.005);
}

TEST(AprReportTest, LinesOfTheReport) {
  const AmzLoan loan = PrepaidLoan(DayBasis::k360);
  const std::vector<std::string> lines = AprReportLines(loan, ComputeAprReport(loan, {0.02, 0, 0}));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], std::string(76, '*'));
  EXPECT_EQ(lines[1], "* ANNUAL         * FINANCE CHARGE    * AMOUNT FINANCED * TOTAL OF PAYMENTS *");
  EXPECT_EQ(lines[8], "*                *                   *                 *                   *");
  EXPECT_EQ(lines[9], "*15.5818         *    915.18         *  9,746.67       * 10,661.85         *");
  EXPECT_EQ(lines[10], std::string(76, '*'));
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], "Number of regular payments: 12");
  EXPECT_EQ(lines[13], "Amount of regular payments: :    888.49");
  EXPECT_EQ(lines[14], "When payments are due: monthly beginning  3/ 1/26");
}

// With the option blocks the total is the schedule's own (a balloon included) and the
// notes say what the attached schedule describes.
TEST(AprReportTest, OptionBlocksAddTheirPaymentsAndNotes) {
  AmzLoan loan = PrepaidLoan(DayBasis::k360);
  loan.extended = true;
  loan.options.balloons.push_back(AmzBalloon{1, MakeDate(2026, 8, 15), 1000, true});
  ASSERT_TRUE(SolvePayment(loan));
  const AprReportFigures f = ComputeAprReport(loan, {0.02, 0, 0});
  EXPECT_TRUE(f.apr.converged);
  EXPECT_TRUE(f.extraPayments);
  EXPECT_FALSE(f.paymentsVary);
  // The balloon comes on top of twelve lower payments (what is left is paid with the last).
  EXPECT_LT(loan.payment, 888.48);
  EXPECT_NEAR(f.totalOfPayments, 12 * loan.payment + 1000, 0.01);
  EXPECT_DOUBLE_EQ(f.financeCharge, RoundToCents(f.totalOfPayments - 9746.67));
  const std::vector<std::string> lines = AprReportLines(loan, f);
  EXPECT_EQ(lines.back(), "Extra payments as described in attached schedule.");

  loan.options.balloons.clear();
  loan.options.principalTarget = 500;
  EXPECT_EQ(AprReportLines(loan, ComputeAprReport(loan, {})).back(),
            "Payment amounts described in attached schedule.");
}

}  // namespace
}  // namespace kvx
