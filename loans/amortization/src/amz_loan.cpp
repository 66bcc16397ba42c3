#include "amortization/amz_loan.h"

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "fincore/schedule.h"

namespace kvx {

AmzRateTerms RateTerms(const AmzLoan& loan, double rate) {
  AmzRateTerms t;
  t.rate = rate;
  const double days = loan.conv.daysPerYear;
  // Weekly and biweekly periods are whole numbers of days, not fractions of a year.
  switch (loan.perYear) {
    case 52: t.f = 1 + rate * 7 / days; break;
    case 26: t.f = 1 + rate * 14 / days; break;
    default: t.f = 1 + rate / PeriodsPerYear(loan.perYear, loan.conv); break;
  }
  t.i = t.f - 1;
  t.delta = ToContinuous(ToCompoundingForm(rate, loan.perYear, loan.conv),
                         loan.conv.compounding, loan.conv);
  return t;
}

void SetAmzRate(AmzLoan& loan, double rate) {
  const AmzRateTerms t = RateTerms(loan, rate);
  loan.rate = t.rate;
  loan.f = t.f;
  loan.i = t.i;
  loan.delta = t.delta;
}

CalDate PeriodBeforeFirst(const AmzLoan& loan) {
  CalDate d;
  AddPeriods(loan.first, d, loan.perYear, -1);
  return d;
}

CalDate AmzPaymentDate(const AmzLoan& loan, int k) {
  CalDate d;
  AddPeriods(loan.first, d, loan.perYear, k - 1);
  return d;
}

void DeriveAmzWorkingValues(AmzLoan& loan) {
  loan.periodsPerYear = PeriodsPerYear(loan.perYear, loan.conv);
  const CalDate before = PeriodBeforeFirst(loan);
  loan.prepaid = loan.conv.interestInAdvance || loan.conv.prepaidFirstInterest;
  // A first period shorter than a whole one has nothing to prepay.
  if (CompareDates(before, loan.loanDate) < 0) loan.prepaid = false;
  loan.t0 = loan.prepaid ? before : loan.loanDate;
  loan.amortizing = loan.periods;
  const CalDate interestOnly = loan.extended ? loan.options.interestOnlyUntil : kEmptyDate;
  if (ValidMonth(interestOnly)) {
    // Only interest is paid before that date: the level annuity runs from one period
    // before it over the payments that remain.
    AddPeriods(interestOnly, loan.t0, loan.perYear, -1);
    loan.phi = 1.0;
    if (ValidMonth(loan.last)) {
      CalDate last = loan.last;
      loan.amortizing = CountPayments(interestOnly, last, loan.perYear, SnapMode::kOnOrBefore);
    }
  } else if (loan.prepaid) {
    loan.phi = 1.0;
  } else {
    // Principal starts coming back with the first payment, or with an earlier balloon.
    CalDate start = loan.first;
    if (loan.extended && !loan.options.balloons.empty() &&
        CompareDates(loan.options.balloons.front().date, start) < 0)
      start = loan.options.balloons.front().date;
    loan.phi = YearFraction(start, loan.loanDate, loan.conv) * loan.periodsPerYear;
  }
  SetAmzRate(loan, loan.rate);
}

bool ClosedFormsHold(const AmzLoan& loan) {
  return !loan.extended && (!loan.conv.exactMethod || loan.conv.basis == DayBasis::k360);
}

bool Rule78Divides(const AmzLoan& loan) {
  return loan.conv.rule78 && !loan.extended && loan.conv.basis == DayBasis::k360;
}

}  // namespace kvx
