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

double ClosedPeriodInterest(const AmzLoan& loan, double balance, bool first) {
  if (loan.conv.interestInAdvance) {
    // Interest for the period to come, on what is still owed once this payment is made.
    if (balance < loan.payment) return 0;
    return Rounded(loan, (balance - loan.payment) * loan.i / (2 - loan.f));
  }
  if (first) return Rounded(loan, balance * loan.i * loan.phi);
  // A negative balance (an overpayment) earns nothing.
  if (balance < 0) return 0;
  return Rounded(loan, balance * loan.i);
}

double Rule78Interest(const AmzLoan& loan, int k) {
  const double n = loan.periods;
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
  dated.last = AmzPaymentDate(loan, loan.periods);
  return RunSchedule(dated, run).balance;
}

double FinalBalance(const AmzLoan& loan) { return WalkClosedSchedule(loan, AmzWalk{}, nullptr); }

}  // namespace kvx
