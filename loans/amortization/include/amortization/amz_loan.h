// One amortization loan as a calculation sees it: the values of the loan line and the
// working values derived from them under the conventions in force. It is a plain record
// with no tie to the screen, so the solves and the schedule run in unit tests as they do
// behind the calculate key.
#pragma once
#include "fincore/caldate.h"
#include "fincore/conventions.h"
#include "amortization/amz_options.h"

namespace kvx {

// The most payments #of Pds can show.
inline constexpr int kMaxAmzPeriods = 999;

struct AmzLoan {
  Conventions conv;  // for the amortization screen (actual/actual on the 365 basis)

  // The loan line. The rate is the stored form: nominal at the line's payments per year,
  // with the 365/360 uplift on that basis.
  double amount = 0;
  CalDate loanDate = kEmptyDate;
  double rate = 0;
  CalDate first = kEmptyDate;  // its day of month anchors the schedule
  int periods = 0;             // n: the number of regular payments
  CalDate last = kEmptyDate;
  int perYear = 12;
  double payment = 0;
  double points = 0;  // a fraction of the amount

  // A typed payment: the interest of every period is rounded to cents.
  bool rounding = false;
  // The rate was given (the APR search starts from it).
  bool rateGiven = false;
  // The option blocks are in use (their schedule engine takes over the residual).
  bool extended = false;
  AmzOptions options;  // neutral unless extended

  // Working values, kept current by DeriveAmzWorkingValues and SetAmzRate.
  double f = 1;              // periodic growth factor
  double i = 0;              // f - 1
  double delta = 0;          // the continuous rate for daily compounding and discounting
  double periodsPerYear = 12;
  bool prepaid = false;      // the first period runs a whole period before the first payment
  CalDate t0 = kEmptyDate;   // where the level annuity starts
  double phi = 1;            // the first period's length in periods
  int amortizing = 0;        // n of the closed forms: from the interest-only date, if any
};

// What a rate makes of the periodic factors; the schedule carries them across rate changes.
struct AmzRateTerms {
  double rate = 0;
  double f = 1;
  double i = 0;
  double delta = 0;
};
AmzRateTerms RateTerms(const AmzLoan& loan, double rate);

// f, i and delta for a rate (the other working values do not depend on it).
void SetAmzRate(AmzLoan& loan, double rate);
// Every working value from the line: prepaid mode, T0, phi, n, then SetAmzRate. With an
// interest-only date the level annuity starts one period before it.
void DeriveAmzWorkingValues(AmzLoan& loan);

// The first payment moved one period back: where a whole first period would start.
CalDate PeriodBeforeFirst(const AmzLoan& loan);
// The date of regular payment k (1-based).
CalDate AmzPaymentDate(const AmzLoan& loan, int k);

// The level annuity and its closed forms hold on the 360 basis, or on any basis without
// the exact method; otherwise every period is counted day by day.
bool ClosedFormsHold(const AmzLoan& loan);
// The rule of 78 divides the payments only without the option blocks and on the 360 basis.
bool Rule78Divides(const AmzLoan& loan);

}  // namespace kvx
