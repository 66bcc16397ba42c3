#include "amortization/amz_payoff.h"

#include <algorithm>
#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_solve.h"

namespace kvx {

namespace {

double Years(const AmzLoan& loan, const CalDate& a, const CalDate& b) {
  return YearFraction(a, b, loan.conv);
}

// The rate in force on a date: the last rate change on or before it, else the loan's own.
double RateOn(const AmzLoan& loan, const CalDate& date) {
  double rate = loan.rate;
  for (const AmzRateChange& c : loan.options.changes)
    if (c.rateGiven && CompareDates(c.date, date) <= 0) rate = c.rate;
  return rate;
}

bool Rule78Balance(const AmzLoan& loan) { return Rule78Divides(loan) && loan.periods > 0; }

// One share of the finance charge under the rule of 78: payment k earns n + 1 - k of them.
double Rule78Share(const AmzLoan& loan) {
  const double n = loan.periods;
  return (n * loan.payment - loan.amount) / (n * 0.5 * (n + 1));
}

// What is owed on a date on or after the first payment under the rule of 78: the amount
// plus the shares the k payments made by then have earned, less those payments.
double Rule78BalanceOn(const AmzLoan& loan, const CalDate& date) {
  CalDate lastPaid = date;
  const int k = std::clamp<int>(CountPayments(loan.first, lastPaid, loan.perYear, SnapMode::kOnOrBefore), 1,
                                loan.periods);
  const double n = loan.periods;
  const double earned = k * Rule78Share(loan) * (n + 0.5 - 0.5 * k);
  const double balance = loan.amount + earned - k * loan.payment;
  // The payment due that very day is not yet made.
  if (lastPaid == date) return balance + loan.payment;
  return balance * (1 + loan.rate * Years(loan, date, lastPaid));
}

}  // namespace

PayoffAnswer PayoffBalanceOn(const AmzLoan& loan, const CalDate& date) {
  PayoffAnswer a;
  a.date = date;
  if (!ValidMonth(date) || CompareDates(date, loan.loanDate) < 0) return a;
  if (CompareDates(date, loan.first) < 0) {
    a.balance = loan.amount * (1 + loan.rate * Years(loan, date, loan.loanDate)) - PrepaidInterest(loan);
  } else if (CompareDates(date, FinalScheduleDate(loan)) > 0) {
    a.balance = 0;
  } else if (Rule78Balance(loan)) {
    a.balance = Rule78BalanceOn(loan, date);
  } else {
    AmzRun run{kRunToPayoff | kRunChanges};
    run.payoffDate = date;
    const AmzRunResult r = RunSchedule(loan, run);
    if (r.failed || CalcStopped()) return a;
    // The last period walked is the first that ends on or after the date: what stood
    // before it (the amount itself before the first payment) is carried to the date.
    const AmzPeriod& before = r.before;
    const double rate = RateOn(loan, date);
    if (loan.conv.interestInAdvance) {
      // The interest to the next payment was charged with the last one: what runs past
      // the date comes off.
      a.balance = before.balance * (1 - rate * Years(loan, r.last.end, date));
    } else {
      a.balance = before.balance * (1 + rate * Years(loan, date, before.interestFrom));
    }
  }
  a.ok = std::isfinite(a.balance) && !NumericFailed();
  return a;
}

PayoffAnswer PayoffDateFor(const AmzLoan& loan, double amount) {
  CalDate date = kEmptyDate;
  if (Rule78Balance(loan)) {
    // What is owed before payment k is a quadratic in k; the first payment before which it
    // is at most the amount is its root taken up to the next whole payment. At a zero rate
    // the square term vanishes and the root is the line's.
    const double s = Rule78Share(loan);
    const double n = loan.periods;
    const double root =
        QuadraticRoot(-0.5 * s, (n + 0.5) * s - loan.payment, loan.amount - amount + loan.payment);
    if (NumericFailed()) return PayoffAnswer{};
    const int k = static_cast<int>(std::clamp(RoundWhole(root + 0.49), 1.0, n));
    date = AmzPaymentDate(loan, k);
  } else {
    AmzRun run{kRunToPayoff | kRunChanges};
    run.payoffByAmount = true;
    run.payoffAmount = amount;
    const AmzRunResult r = RunSchedule(loan, run);
    if (r.failed || CalcStopped()) return PayoffAnswer{};
    date = r.last.end;
  }
  return PayoffBalanceOn(loan, date);
}

}  // namespace kvx
