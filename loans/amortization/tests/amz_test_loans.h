// Loans for the amortization tests, built as the loan line would give them.
#pragma once
#include "fincore/conventions.h"
#include "fincore/rates.h"
#include "fincore/schedule.h"
#include "amortization/amz_loan.h"

namespace kvx {

struct LoanSettings {
  DayBasis basis = DayBasis::k360;
  bool prepaid = true;
  bool advance = false;
  uint8_t compounding = 12;
  bool rule78 = false;
  bool exact = false;
};

inline Conventions AmzConventions(const LoanSettings& s) {
  ConventionSettings c;
  c.basis = static_cast<uint8_t>(s.basis);
  c.prepaidFirstInterest = s.prepaid;
  c.interestInAdvance = s.advance;
  c.compounding = s.compounding;
  c.rule78 = s.rule78;
  c.exactMethod = s.exact;
  return DeriveConventions(c, /*amortization screen*/ 4);
}

// A loan whose first payment falls one period after the loan date unless a loan date is
// given; the rate is typed in percent and stored as the rate cell would store it.
inline AmzLoan MakeLoan(const LoanSettings& s, double amount, double ratePercent, int perYear,
                        int periods, CalDate first = MakeDate(2026, 2, 1),
                        CalDate loanDate = kEmptyDate) {
  AmzLoan loan;
  loan.conv = AmzConventions(s);
  loan.amount = amount;
  loan.perYear = perYear;
  loan.rate = RateEntry(RateColumn::kAmzRate, ratePercent / 100, perYear, loan.conv);
  loan.rateGiven = true;
  loan.first = first;
  if (loanDate.month == kMonthEmpty) AddPeriods(first, loanDate, perYear, -1);
  loan.loanDate = loanDate;
  loan.periods = periods;
  AddPeriods(first, loan.last, perYear, periods - 1);
  DeriveAmzWorkingValues(loan);
  return loan;
}

}  // namespace kvx
