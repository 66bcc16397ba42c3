// The solves of the amortization line: the one missing value among payment, rate, amount
// borrowed and term, the interest charged at settlement, and the APR. Each works on an
// AmzLoan, reports its failure through the calculation-error channel (one message, stop
// flag set) and answers false, leaving the loan's value as it was.
#pragma once
#include <string_view>

#include "fincore/secant.h"
#include "amortization/amz_loan.h"

namespace kvx {

inline constexpr std::string_view kNoConvergenceMessage =
    "Computation of payment amount or interest rate did not converge.";
inline constexpr std::string_view kZeroLoanMessage = "Rate cannot be computed for a loan of zero.";
inline constexpr std::string_view kRateTooSmallMessage =
    "Cannot determine loan amount - interest rate too small.";
inline constexpr std::string_view kPaymentTooSmallMessage =
    "Payment amount is too small to compute number of periods.";
inline constexpr std::string_view kAprFailedMessage = "Computation of APR failed to converge.";
inline constexpr std::string_view kTwoPaymentsMessage = "There must be at least two regular payments.";

// The secant options of every amortization search: half a cent, the loan amount for the
// relative test, the non-convergence message, and no trial beyond a rate of 200 %.
SecantOptions AmzSecantOptions(const AmzLoan& loan, double loanAmount);
// The loan a search walks: cent-rounded interest would make the residual a staircase
// whose steps jump over every value within half a cent of zero, so the search runs on the
// unrounded schedule (the rows of a table still round).
AmzLoan SearchLoan(const AmzLoan& loan);

// Each sets the loan's value on success.
bool SolvePayment(AmzLoan& loan);
bool SolveAmount(AmzLoan& loan);
bool SolveRate(AmzLoan& loan);  // the working values follow the new rate
// Sets periods and the last payment date. A term beyond 999 payments is refused with the
// too-small message: #of Pds could not show it.
bool SolveTerm(AmzLoan& loan);

// The present value at T0 of the balloons and additional series whose amounts are known
// (0 without the option blocks): what the regular payments need not repay.
double OptionPresentValue(const AmzLoan& loan);

// Interest charged at settlement: 0 unless the first interest is prepaid.
double PrepaidInterest(const AmzLoan& loan);

struct AprResult {
  double apr = 0;         // nominal at the line's payments per year (the stored form)
  bool usable = false;    // close enough to be stored
  bool converged = false;
};
// The rate at which the payments are worth what the borrower received: the amount less
// the points less the prepaid interest. Nothing is shown: a caller reports a search that
// did not converge with kAprFailedMessage (its value may still be usable).
// `extraEachPayment` is a cost the borrower pays with every regular payment (the
// disclosure report's): it is part of what the credit costs but repays nothing, so the
// schedule itself runs on the loan's own payment.
AprResult ComputeAPR(const AmzLoan& loan, double extraEachPayment = 0);

}  // namespace kvx
