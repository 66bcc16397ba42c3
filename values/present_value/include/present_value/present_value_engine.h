// Valuing payments at an as-of date: the value of one paid on a date (at one continuous
// rate, or through the rate list with compound or simple interest), the weight of a
// payment under the life contingencies, and the stream factor, the value of a stream of
// periodic payments per unit of its amount. A stream is valued in closed form where it
// can be, stepwise where its COLA steps up once a year, and term by term in the exact
// method, with variable rates and under life contingencies.
//
// An open stream (payments forever) has one value whichever way it is valued: the term
// by term paths sum whole years of payments while the calendar lasts and add the rest as
// the geometric series the following years form.
#pragma once
#include <vector>

#include "fincore/caldate.h"
#include "present_value/present_value_problem.h"

namespace kvx {

// Where and at what rate a valuation is made.
struct PvBasis {
  CalDate asOf = kEmptyDate;
  double delta = 0;  // fixed rates: the continuous rate of the valuation line
};

// 1 - e^z without the cancellation near 0.
double OneMinusExp(double z);
// S(y, m) = (1 - e^(m y)) / (1 - e^y), the sum of e^(k y) for k = 0 .. m-1; m when y is
// (nearly) 0. open: m is infinite, only meaningful for y < 0.
double GeometricSum(double y, double m, bool open = false);

// The payments of one stream seen from one as-of date, listed once so that a rate search
// only recomputes the discounting: years from each payment to the as-of date, its COLA
// level times its survival weight, and whether the small-term stop waits for it.
struct PvTermList {
  std::vector<CalDate> dates;
  std::vector<double> years;   // t(V, D): positive when paid before the as-of date
  std::vector<double> weight;  // COLA level x survival
  std::vector<bool> holdOn;    // a payment on the death of someone: keep summing to the table's end
  bool cutAtCalendarEnd = false;  // an open stream that ran past the last day number
  int perYearPayments = 12;       // payments that make up one year of the stream
};

class PvEngine {
 public:
  explicit PvEngine(const PvProblem& problem) : p_(problem) {}

  const PvProblem& Problem() const { return p_; }
  bool Actuarial() const { return p_.life != nullptr; }

  // The value at the as-of date of 1 paid on `date` (no weighting). With variable rates
  // delta is not read. A simple-interest factor that leaves the positive numbers is the
  // inconsistency.
  double ValueOfOne(const PvBasis& basis, const CalDate& date) const;
  // The weight of a payment on `date` under a life code: its survival, 1 without tables.
  double Weight(const CalDate& date, LifeCode code) const;

  // The value of a single payment of `amount` on `date`, weighted.
  double SingleValue(const PvBasis& basis, const CalDate& date, double amount, LifeCode code) const;

  // The stream factor F. An open stream that cannot have a finite value reports "Value of
  // payments that extend forever is infinite if interest rate <= 0." and sets *infinite
  // (when given); F is 1 then.
  double StreamFactor(const PvBasis& basis, const PvStream& stream, bool* infinite = nullptr) const;

  // For a stream valued term by term: its payments from basis.asOf (empty otherwise), and
  // the factor they give at a rate. A rate search lists once and sums many times.
  bool TermByTerm(const PvStream& stream) const;
  PvTermList ListTerms(const PvBasis& basis, const PvStream& stream) const;
  double SumTerms(const PvBasis& basis, const PvStream& stream, const PvTermList& terms) const;

 private:
  bool Stepwise(const PvStream& s) const;
  double ClosedForm(const PvBasis& basis, const PvStream& s) const;
  double StepwiseClosed(const PvBasis& basis, const PvStream& s) const;

  const PvProblem& p_;
};

// The first date on which a stepwise COLA raises the payments of a stream starting on
// `from`: the 1st of the COLA month in From's year (or the next year when From's month is
// that month or later), or From plus one year for the anniversary.
CalDate FirstColaIncrease(const CalDate& from, int colaMonth);

}  // namespace kvx
