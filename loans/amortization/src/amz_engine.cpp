#include "amortization/amz_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/rates.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "fincore/secant.h"
#include "amortization/amz_schedule.h"
#include "amortization/amz_solve.h"

namespace kvx {

namespace {

constexpr double kFoldLimit = 1.00;
constexpr double kTiny = 1e-10;
constexpr double kMaxTrialRate = 2.0;
// No loan the screen can describe has this many periods; a walk that gets there is stuck.
constexpr int kMaxPeriods = 200000;

bool Later(const CalDate& a, const CalDate& b) { return CompareDates(a, b) > 0; }

// The interest of a period is rounded to cents when the payment was typed.
double Rounded(const AmzLoan& loan, double interest) {
  return loan.rounding ? RoundToCents(interest) : interest;
}

// The length in years of the period from `from` to `end`. Periods that run between two
// dates on the same schedule day count whole months (and, twice a month, half months),
// so that a monthly period is exactly a twelfth of a year on every basis.
double PeriodYears(const AmzLoan& loan, const CalDate& end, const CalDate& from) {
  if (!Later(end, from)) return 0;
  if (loan.conv.exactMethod && loan.conv.basis != DayBasis::k360)
    return YearFraction(end, from, loan.conv);
  if (!SameScheduleDay(end, from, loan.perYear)) return YearFraction(end, from, loan.conv);
  const int months = (end.year - from.year) * 12 + end.month - from.month;
  double t = months / 12.0;
  if (loan.perYear == 24) t += RoundWhole(2.0 * (end.day - from.day) / 30) / 24;
  return t;
}

// The interest of the period that ends at p.end, on what p owes: the level loan's own
// arithmetic where the closed forms hold (whole periods of f - 1, the first phi long), else
// the period's length at the rate in force.
double PeriodInterest(const AmzLoan& loan, const AmzRateTerms& terms, const AmzPeriod& p, bool closed,
                      bool rule78) {
  if (closed) {
    return rule78 ? Rule78Interest(loan, p.regularCount)
                  : ClosedPeriodInterest(loan, p.balance - p.tally, p.regularCount == 1);
  }
  const double t = PeriodYears(loan, p.end, p.interestFrom);
  const double g = loan.conv.daily ? SafeExp(t * terms.delta) - 1 : terms.rate * t;
  return Rounded(loan, g * (p.balance - p.tally));
}

// The period's payment and interest settle the balance (and the US rule's unpaid interest).
void SettlePeriod(const AmzLoan& loan, AmzPeriod& p, double interest, double paid) {
  if (Later(p.end, p.interestFrom)) p.interestFrom = p.end;
  p.paid = paid;
  p.interest = interest;
  p.balance += interest - paid;
  if (loan.conv.usRule) p.tally = std::max(0.0, p.tally + interest - paid);
}

// The latest date a walk with an open term may reach: past anything #of Pds can count.
CalDate Horizon(const AmzLoan& loan) {
  CalDate far = MakeDate(1900 + loan.conv.centuryYear + 100 - 1, loan.first.month, 1);
  far.day = loan.first.day;
  ClampDay(far);
  CalDate longest;
  AddPeriods(loan.first, longest, loan.perYear, kMaxAmzPeriods - 1);
  if (!ValidMonth(longest)) longest = MakeDate(2155, 12, 31);
  return Later(longest, far) ? longest : far;
}

// The search loans of ApplyRateChange: cent-rounded interest would turn the residual into
// a staircase that no trial value brings within half a cent.
AmzLoan Unrounded(const AmzLoan& loan) {
  AmzLoan trial = loan;
  trial.rounding = false;
  return trial;
}

AmzRunResult Walk(const AmzLoan& loan, const AmzRun& run, AmzWalkState s,
                  std::vector<AmzRateChange>* changes);

// What is owed at the final date when the walk goes on from `s` with the terms it holds
// and no later rate change: the residual of the searches at a rate change.
double Remaining(const AmzLoan& loan, const AmzWalkState& s) {
  return Walk(loan, AmzRun{}, s, nullptr).balance;
}

bool AnySeriesActive(const AmzLoan& loan, const AmzWalkState& s) {
  for (int k = 0; k < loan.options.seriesCount; ++k)
    if (s.series[k].active) return true;
  return false;
}

AmzRunResult Walk(const AmzLoan& loan, const AmzRun& run, AmzWalkState s,
                  std::vector<AmzRateChange>* changes) {
  AmzRunResult r;
  const unsigned flags = run.flags;
  const bool applyChanges = changes != nullptr && (flags & (kRunChanges | kRunTerm | kRunTable)) != 0;
  const bool toChange = (flags & kRunToRateChange) != 0 && changes != nullptr && run.rateChange >= 0 &&
                        run.rateChange < static_cast<int>(changes->size());
  const bool presentValue = (flags & kRunPresentValue) != 0;
  const bool termUnknown = !ValidMonth(loan.last);
  const bool fold = (run.fold || (flags & kRunTerm) != 0 || termUnknown) && !presentValue;
  const bool stopWhenPaid = (flags & (kRunTerm | kRunTable)) != 0;
  const bool payoffAmount = (flags & kRunToPayoff) != 0 && run.payoffByAmount;
  const bool rule78 = run.rule78 && Rule78Divides(loan) && loan.periods > 0;

  CalDate endOfWalk = FinalScheduleDate(loan);
  if (toChange) endOfWalk = (*changes)[run.rateChange].date;
  if ((flags & kRunToPayoff) != 0 && !run.payoffByAmount) endOfWalk = run.payoffDate;
  if (!ValidMonth(endOfWalk)) endOfWalk = Horizon(loan);
  const std::size_t changeLimit =
      changes == nullptr ? 0 : toChange ? static_cast<std::size_t>(run.rateChange) : changes->size();

  r.before = r.last = s.period;
  for (int guard = 0;; ++guard) {
    if (NumericFailed() || guard >= kMaxPeriods) {
      r.failed = true;
      break;
    }
    const AmzWalkState saved = s;
    AmzPeriod p = StepPeriod(loan, s, rule78);
    if (applyChanges && s.nextChange < changeLimit && Later(p.end, (*changes)[s.nextChange].date)) {
      // The period passes a rate change: it is computed again under the new terms.
      s = saved;
      if (!ApplyRateChange(loan, s, (*changes)[s.nextChange])) {
        r.failed = true;
        break;
      }
      ++s.nextChange;
      continue;
    }
    if (toChange && Later(p.end, (*changes)[run.rateChange].date)) {
      s = saved;
      break;
    }
    if (fold && p.balance < kFoldLimit) {
      p.paid += p.balance;
      p.balance = 0;
      p.tally = 0;
      s.period = p;
    }
    ++r.rows;
    r.before = saved.period;
    r.last = p;
    if (presentValue)
      r.presentValue += p.paid * SafeExp(-run.discountRate * YearFraction(p.end, loan.loanDate, loan.conv));
    if ((flags & kRunTable) != 0 && run.sink != nullptr) {
      AmzRow row;
      row.number = r.rows;
      row.date = p.end;
      row.payment = p.paid;
      row.interest = p.interest;
      row.principal = p.paid - p.interest;
      row.balance = p.balance;
      row.regular = p.regular;
      if (!(*run.sink)(row)) break;
    }
    if (stopWhenPaid && fold && p.balance <= 0) {
      r.paidOff = true;
      r.lastPayment = p.end;
      break;
    }
    if (payoffAmount) {
      const double owedBefore = p.balance + p.paid - (loan.conv.interestInAdvance ? p.interest : 0);
      if (run.payoffAmount + kFoldLimit > owedBefore) break;
    }
    if (!Later(endOfWalk, p.end)) break;
  }
  r.state = s;
  r.balance = s.period.balance;
  if (presentValue && r.balance != 0)
    r.presentValue += r.balance * SafeExp(-run.discountRate * YearFraction(r.last.end, loan.loanDate, loan.conv));
  if ((flags & kRunTable) != 0 && termUnknown && !r.paidOff && !r.failed && !payoffAmount) {
    ReportCalcError(kLastPaymentNotFoundMessage);
    r.failed = true;
  }
  return r;
}

}  // namespace

CalDate FinalScheduleDate(const AmzLoan& loan) {
  if (!ValidMonth(loan.last)) return Horizon(loan);
  CalDate d = loan.last;
  for (const AmzBalloon& b : loan.options.balloons)
    if (ValidMonth(b.date) && Later(b.date, d)) d = b.date;
  for (int k = 0; k < loan.options.seriesCount; ++k) {
    const AmzSeries& series = loan.options.series[k];
    if (series.termGiven && ValidMonth(series.end) && Later(series.end, d)) d = series.end;
  }
  return d;
}

AmzWalkState StartOfSchedule(const AmzLoan& loan) {
  AmzWalkState s;
  const CalDate before = PeriodBeforeFirst(loan);
  s.period.lastRegular = before;
  s.period.end = before;
  if (!loan.prepaid) s.period.interestFrom = loan.loanDate;
  else s.period.interestFrom = loan.conv.interestInAdvance ? loan.first : before;
  s.period.balance = loan.amount;
  s.terms = AmzRateTerms{loan.rate, loan.f, loan.i, loan.delta};
  s.payment = loan.payment;
  for (int k = 0; k < loan.options.seriesCount; ++k) {
    s.series[k].due = loan.options.series[k].start;
    s.series[k].active = ValidMonth(loan.options.series[k].start);
  }
  return s;
}

AmzPeriod StepPeriod(const AmzLoan& loan, AmzWalkState& s, bool rule78) {
  const AmzOptions& o = loan.options;
  const bool plusRegular = loan.conv.balloonPlusRegular;
  AmzPeriod p = s.period;

  CalDate nextRegular = p.lastRegular;
  StepDate(nextRegular, loan.perYear, loan.first.day, false);
  double regularDue = s.payment;
  if (MonthInSet(o.skipMonths, nextRegular.month)) regularDue = 0;
  // Past the last regular payment nothing more is due but the events still to come.
  if (ValidMonth(loan.last) && Later(nextRegular, loan.last)) regularDue = 0;

  // The next event: the next balloon or the next payment of an active series.
  CalDate eventDate = kEmptyDate;
  if (s.nextBalloon < o.balloons.size()) eventDate = o.balloons[s.nextBalloon].date;
  for (int k = 0; k < o.seriesCount; ++k)
    if (s.series[k].active && CompareDates(s.series[k].due, eventDate) < 0) eventDate = s.series[k].due;
  const bool event = ValidMonth(eventDate);
  const bool balloon = event && s.nextBalloon < o.balloons.size() &&
                       o.balloons[s.nextBalloon].date == eventDate;
  double seriesSum = 0;
  bool anySeries = false;
  for (int k = 0; k < o.seriesCount; ++k) {
    if (s.series[k].active && s.series[k].due == eventDate) {
      seriesSum += o.series[k].amount;
      anySeries = true;
    }
  }
  double eventAmount = seriesSum;
  if (balloon) {
    const double b = o.balloons[s.nextBalloon].amount;
    eventAmount = anySeries && plusRegular ? seriesSum + b : b;
  }

  int order = 1;  // the event against the next regular date: -1 earlier, 0 same day, 1 later
  if (event) {
    // Once the regular payments are over, the events still to come are paid in their
    // turn; before that a balloon dated after the last payment waits for them all.
    const bool regularsOver = ValidMonth(loan.last) && Later(nextRegular, loan.last);
    order = regularsOver ? -1 : CompareDates(eventDate, nextRegular);
  }
  double paid = 0, regularPart = 0;
  if (order < 0) {
    p.end = eventDate;
    paid = eventAmount;
    p.regular = false;
  } else {
    p.end = nextRegular;
    p.lastRegular = nextRegular;
    p.regular = true;
    ++p.regularCount;
    if (order == 0) {
      paid = plusRegular ? eventAmount + regularDue : eventAmount;
      // An event that includes the regular payment stands for as much of it as it pays.
      regularPart = plusRegular ? regularDue : std::min(regularDue, eventAmount);
    } else {
      paid = regularPart = regularDue;
    }
  }
  if (order <= 0) {
    if (balloon) ++s.nextBalloon;
    for (int k = 0; k < o.seriesCount; ++k) {
      AmzSeriesCursor& c = s.series[k];
      if (!c.active || !(c.due == eventDate)) continue;
      StepDate(c.due, o.series[k].perYear, o.series[k].start.day, false);
      if (!ValidMonth(c.due) || (o.series[k].termGiven && Later(c.due, o.series[k].end))) c.active = false;
    }
  }

  const double interest = PeriodInterest(loan, s.terms, p, ClosedFormsHold(loan), rule78);

  if (p.regular && regularPart > 0) {
    const double extra = paid - regularPart;  // what an event adds beyond the regular payment
    if (ValidMonth(o.interestOnlyUntil) && CompareDates(p.end, o.interestOnlyUntil) < 0) {
      paid = interest + extra;
    } else if (paid - interest < o.principalTarget) {
      paid = o.principalTarget + interest + extra;
    }
  }

  SettlePeriod(loan, p, interest, paid);
  s.period = p;
  return p;
}

bool ApplyRateChange(const AmzLoan& loan, AmzWalkState& s, AmzRateChange& change) {
  if (change.rateGiven) s.terms = RateTerms(loan, change.rate);
  if (change.paymentGiven) {
    s.payment = change.payment;
    if (change.rateGiven) return true;
    // The new payment is given and the rate it implies is wanted.
    const AmzLoan trial = Unrounded(loan);
    const auto residual = [&trial, &s](double rate) {
      AmzWalkState t = s;
      t.terms = RateTerms(trial, rate);
      return Remaining(trial, t);
    };
    double x = s.terms.rate;
    SecantOptions o;
    o.loanAmount = loan.amount;
    o.failureMessage = kNoConvergenceMessage;
    o.keepGoing = [](double rate) { return std::fabs(rate) <= kMaxTrialRate; };
    if (!SecantSolve(x, residual, o)) return false;
    s.terms = RateTerms(loan, x);
    change.rate = x;
    change.rateGiven = change.rateSolved = true;
    return true;
  }
  // Without a term there is nothing to re-amortize over: the payment stays.
  if (!ValidMonth(loan.last)) return true;
  // The balance at the change is paid off by the payments that remain after it.
  CalDate last = loan.last;
  const int remaining = std::max(2, static_cast<int>(CountPayments(change.date, last, loan.perYear, SnapMode::kOnOrAfter)));
  const AmzRateTerms& t = s.terms;
  double owed = s.period.balance;
  bool balloonsAfter = false;
  for (const AmzBalloon& b : loan.options.balloons) {
    if (!Later(b.date, change.date)) continue;
    balloonsAfter = true;
    owed -= b.amount * SafeExp(-t.delta * YearFraction(b.date, s.period.lastRegular, loan.conv));
  }
  const double h = 1 - SafeExp((1 - remaining) * SafeLn(t.f));
  double payment = std::fabs(h) < kTiny ? owed / (remaining - 1) : (t.f - 1) * owed / h;
  const bool refine = balloonsAfter || AnySeriesActive(loan, s) || loan.options.skipMonths != 0 ||
                      (loan.conv.exactMethod && loan.conv.basis != DayBasis::k360);
  if (refine) {
    const AmzLoan trial = Unrounded(loan);
    const auto residual = [&trial, &s](double x) {
      AmzWalkState w = s;
      w.payment = x;
      return Remaining(trial, w);
    };
    SecantOptions o;
    o.loanAmount = loan.amount;
    o.failureMessage = kNoConvergenceMessage;
    const double rate = t.rate;
    o.keepGoing = [rate](double) { return std::fabs(rate) <= kMaxTrialRate; };
    if (!SecantSolve(payment, residual, o)) return false;
  }
  if (NumericFailed()) return false;
  if (loan.rounding) payment = RoundToCents(payment);
  s.payment = payment;
  change.payment = payment;
  change.paymentGiven = change.paymentSolved = true;
  return true;
}

bool PlainFinalBalance(const AmzLoan& loan, double& balance, std::vector<AmzPlainRow>* rows) {
  const AmzOptions& o = loan.options;
  if (!ValidMonth(loan.last) || !o.balloons.empty() || o.seriesCount != 0 || !o.changes.empty() ||
      o.skipMonths != 0 || o.HasTarget() || ValidMonth(o.interestOnlyUntil))
    return false;
  const AmzWalkState start = StartOfSchedule(loan);
  AmzPeriod p = start.period;
  const bool closed = ClosedFormsHold(loan);
  // Only a failure already raised stops the walk before it starts.
  if (NumericFailed()) {
    balance = p.balance;
    return true;
  }
  const bool guarded = !closed && loan.conv.daily;  // only the daily exponential can fail
  for (int guard = 0; guard < kMaxPeriods && (!guarded || !NumericFailed()); ++guard) {
    CalDate next = p.lastRegular;
    StepDate(next, loan.perYear, loan.first.day, false);
    const double paid = Later(next, loan.last) ? 0 : loan.payment;
    p.end = p.lastRegular = next;
    ++p.regularCount;
    SettlePeriod(loan, p, PeriodInterest(loan, start.terms, p, closed, false), paid);
    if (rows != nullptr) rows->push_back({p.end, paid});
    if (!Later(loan.last, p.end)) break;
  }
  balance = p.balance;
  return true;
}

AmzRunResult RunSchedule(AmzLoan& loan, const AmzRun& run) {
  return Walk(loan, run, StartOfSchedule(loan), &loan.options.changes);
}

AmzRunResult RunSchedule(const AmzLoan& loan, const AmzRun& run) {
  const bool changes = (run.flags & (kRunChanges | kRunTerm | kRunTable | kRunToRateChange)) != 0;
  if (changes && !loan.options.changes.empty()) {
    // The walk keeps what it finds at the rate changes: it works on a copy.
    AmzLoan copy = loan;
    return RunSchedule(copy, run);
  }
  return Walk(loan, run, StartOfSchedule(loan), nullptr);
}

}  // namespace kvx
