/*
 * Turns a loan's rate, dates and conventions into the working values a payment schedule runs on.
 * DeriveAmzWorkingValues fixes where interest starts and how long the first period is, then ends
 * in SetAmzRate, which writes the rate fields alone and so can be called again for another rate.
 */
#include "loans/amz_loan.h"

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "fincore/schedule.h"

namespace kvx {

void SetAmzRate(AmzLoan& loan, double rate) {
  loan.rate = rate;
  const double days = loan.conv.daysPerYear;
  // Weekly and biweekly periods are whole numbers of days, not fractions of a year.
  switch (loan.perYear) {
    // With 360 days in the year, 7.2 % gives 1 + 0.072 x 7 / 360 = 1.0014 a week.
    case 52: loan.f = 1 + rate * 7 / days; break;
    case 26: loan.f = 1 + rate * 14 / days; break;
    default: loan.f = 1 + rate / PeriodsPerYear(loan.perYear, loan.conv); break;
  }
  loan.i = loan.f - 1;
  loan.delta = ToContinuous(ToCompoundingForm(rate, loan.perYear, loan.conv),
                            loan.conv.compounding, loan.conv);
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
  // The first period measured in payment periods: 0.125 of a year at 12 periods a year gives 1.5.
  loan.phi = loan.prepaid
                 ? 1.0
                 : YearFraction(loan.first, loan.loanDate, loan.conv) * loan.periodsPerYear;
  SetAmzRate(loan, loan.rate);
}

bool ClosedFormsHold(const AmzLoan& loan) {
  return !loan.extended && (!loan.conv.exactMethod || loan.conv.basis == DayBasis::k360);
}

bool Rule78Divides(const AmzLoan& loan) {
  return loan.conv.rule78 && !loan.extended && loan.conv.basis == DayBasis::k360;
}

}  // namespace kvx
