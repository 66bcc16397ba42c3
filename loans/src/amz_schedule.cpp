/*
 * Walks a loan payment by payment, splitting each into interest and principal and carrying the
 * balance forward. The same walk feeds rows to a sink or, without one, just returns the balance
 * left.
 */
#include "loans/amz_schedule.h"

#include "fincore/rates.h"

namespace kvx {

namespace {

constexpr double kFoldLimit = 1.00;

double Rounded(const AmzLoan& loan, double interest) {
  return loan.rounding ? RoundToCents(interest) : interest;
}

}  // namespace

double ClosedPeriodInterest(const AmzLoan& loan, double balance, bool first) {
  if (loan.conv.interestInAdvance) {
    // Interest for the period to come, on what is still owed once this payment is made.
    if (balance < loan.payment) return 0;
    // The interest is i times the balance after it is added, so it is solved for by dividing by 1
    // - i, written 2 - f. Balance 1,090, payment 100, i 0.01: 990 x 0.01 / 0.99 = 10, which is 1 %
    // of the new balance 1,000.
    return Rounded(loan, (balance - loan.payment) * loan.i / (2 - loan.f));
  }
  if (first) return Rounded(loan, balance * loan.i * loan.phi);
  // A negative balance (an overpayment) earns nothing.
  if (balance < 0) return 0;
  return Rounded(loan, balance * loan.i);
}

double Rule78Interest(const AmzLoan& loan, int k) {
  const double n = loan.periods;
  // Total interest over the sum 1..n: 12 payments of 100 on 1,122 leave 78 / 78 = 1, so payment 1
  // carries 12 and payment 12 carries 1.
  const double share = (loan.payment * n - loan.amount) / (n * (n + 1) / 2);
  return Rounded(loan, (n + 1 - k) * share);
}

double WalkClosedSchedule(const AmzLoan& loan, const AmzWalk& how, const AmzRowSink* sink) {
  const bool rule78 = how.rule78 && Rule78Divides(loan) && loan.periods > 0;
  double balance = loan.amount;
  for (int k = 1; k <= loan.periods; ++k) {
    AmzRow row;
    row.number = k;
    row.payment = loan.payment;
    row.interest = rule78 ? Rule78Interest(loan, k) : ClosedPeriodInterest(loan, balance, k == 1);
    row.principal = row.payment - row.interest;
    balance -= row.principal;
    // A negative balance folds too, making the payment smaller.
    if (how.foldRemainder && balance < kFoldLimit) {
      row.payment += balance;
      row.principal += balance;
      balance = 0;
    }
    row.balance = balance;
    if (sink != nullptr) {
      row.date = AmzPaymentDate(loan, k);
      // When the sink stops the walk, the balance after that row is returned.
      if (!(*sink)(row)) break;
    }
  }
  return balance;
}

double FinalBalance(const AmzLoan& loan) { return WalkClosedSchedule(loan, AmzWalk{}, nullptr); }

}  // namespace kvx
