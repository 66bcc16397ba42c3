/*
 * Gives the balance a loan ends on, by the plain calculation when PlainFinalBalance accepts the
 * loan and by walking the schedule otherwise, and the rule of 78 interest of one payment.
 */
#include "amortization/amz_schedule.h"

#include "fincore/dates.h"
#include "fincore/rates.h"
#include "amortization/amz_engine.h"

namespace kvx {

namespace {

double Rounded(const AmzLoan& loan, double interest) {
  return loan.rounding ? RoundToCents(interest) : interest;
}

}  // namespace

double Rule78Interest(const AmzLoan& loan, int k) {
  const double n = loan.periods;
  // With 12 payments the finance charge splits into 78 shares: payment 1 earns 12 of them, payment
  // 12 earns one.
  const double share = (loan.payment * n - loan.amount) / (n * (n + 1) / 2);
  return Rounded(loan, (n + 1 - k) * share);
}

double WalkClosedSchedule(const AmzLoan& loan, const AmzWalk& how, const AmzRowSink* sink) {
  AmzRun run;
  run.flags = sink != nullptr ? kRunTable : kRunResidual;
  run.rule78 = how.rule78;
  run.fold = how.foldRemainder;
  run.sink = sink;
  if (ValidMonth(loan.last) || loan.periods < 1) return RunSchedule(loan, run).balance;
  // A term counted in payments only: the walk ends at the last of them.
  AmzLoan dated = loan;
  // Set on a copy, so the caller's loan stays without a last date.
  dated.last = AmzPaymentDate(loan, loan.periods);
  return RunSchedule(dated, run).balance;
}

double FinalBalance(const AmzLoan& loan) {
  double balance = 0;
  if (PlainFinalBalance(loan, balance)) return balance;
  return WalkClosedSchedule(loan, AmzWalk{}, nullptr);
}

}  // namespace kvx
