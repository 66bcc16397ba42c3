// The eight interest methods of the arbitrary loan ledger, each a small piece behind one
// interface. A method says how interest accrues between two lines, how a payment divides
// between principal and the exempt portion, and (the skipped-payment method only) which
// scheduled dates passed without a payment. MethodFor is the one switch over the codes.
#pragma once
#include "fincore/caldate.h"
#include "fincore/conventions.h"
#include "arbitrary/rbt_ledger.h"

namespace kvx {

// One period of the ledger, from the previous line to this one.
struct RbtPeriod {
  const RbtBalance& previous;
  const RbtSchedule& schedule;
  const Conventions& conventions;
  CalDate date;
  double years = 0;  // YearFraction(date, previous date)
};

class InterestMethod {
 public:
  virtual ~InterestMethod() = default;

  // The interest accrued over the period, not yet rounded.
  virtual double Accrued(const RbtPeriod& period) const = 0;
  // The principal portion of a line whose payment, special charges and (rounded)
  // interest are known: by default what is left of the payment after both.
  virtual double Principal(const RbtPeriod& period, const RbtRow& row) const;
  // The exempt portion after the line; 0 for the methods that keep none.
  virtual double Exempt(const RbtPeriod& period, const RbtRow& row) const;
  // The first scheduled date after `from` and strictly before `before` that passed
  // without a payment, when the method capitalises interest there.
  virtual bool SkippedDate(const CalDate& from, const CalDate& before, const RbtSchedule& schedule,
                           CalDate& skipped) const;
};

// The method of a code 0..7; null for any other code (a damaged line), which the caller
// treats as an origination it cannot compute.
const InterestMethod* MethodFor(int code);

}  // namespace kvx
