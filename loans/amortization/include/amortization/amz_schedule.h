// The closed schedule of a level loan, a special case of the schedule engine: the walk
// from which both the solves' residual (what is owed after the last payment) and the rows
// of the amortization tables come, so that a table lists exactly the periods the
// calculation used. Each row's interest follows
// the loan's conventions: in arrears on the balance of the period just ended (the first
// period phi periods long unless the first interest was prepaid), in advance on the
// balance still owed after the payment, rounded to cents when the payment was typed.
#pragma once
#include "amortization/amz_loan.h"
#include "fincore/rates.h"
#include "amortization/amz_row.h"

namespace kvx {

struct AmzWalk {
  // The rule of 78 divides each payment (when Rule78Divides holds); the balances are
  // then the amount less the principal shares, which reach zero with the last payment.
  bool rule78 = false;
  // A balance below 1.00 (negative included) is added to that payment and becomes 0, so
  // the last payment absorbs the remainder. Tables fold; the residual must not.
  bool foldRemainder = false;
};

// Walks the n payments through the schedule engine (RunSchedule) and gives the balance
// after the last one; with a sink every row is handed over.
double WalkClosedSchedule(const AmzLoan& loan, const AmzWalk& how, const AmzRowSink* sink);

// The interest of one period of the closed schedule: `first` marks the period that ends at
// the first payment. Inline: the searches ask it for every period of every trial.
inline double ClosedPeriodInterest(const AmzLoan& loan, double balance, bool first) {
  const auto rounded = [&loan](double interest) { return loan.rounding ? RoundToCents(interest) : interest; };
  if (loan.conv.interestInAdvance) {
    // Interest for the period to come, on what is still owed once this payment is made.
    if (balance < loan.payment) return 0;
    return rounded((balance - loan.payment) * loan.i / (2 - loan.f));
  }
  if (first) return rounded(balance * loan.i * loan.phi);
  // A negative balance (an overpayment) earns nothing.
  if (balance < 0) return 0;
  return rounded(balance * loan.i);
}
// The interest of payment k (1-based) of n under the rule of 78: (n + 1 - k) shares of the
// whole finance charge payment * n - amount.
double Rule78Interest(const AmzLoan& loan, int k);

// The residual of the solves: what is owed after the last payment when the schedule runs
// with the loan as given (the rate-change lines are not applied: the solves describe the
// loan before its first change).
double FinalBalance(const AmzLoan& loan);

}  // namespace kvx
