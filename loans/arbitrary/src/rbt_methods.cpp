#include "arbitrary/rbt_methods.h"

#include <algorithm>

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"

namespace kvx {

double InterestMethod::Principal(const RbtPeriod&, const RbtRow& row) const {
  return row.payment - row.interest - row.special;
}

double InterestMethod::Exempt(const RbtPeriod&, const RbtRow&) const { return 0; }

bool InterestMethod::SkippedDate(const CalDate&, const CalDate&, const RbtSchedule&, CalDate&) const {
  return false;
}

namespace {

// Methods 0 to 2: the balance grows continuously at a force of interest; they differ in
// how the rate as typed becomes that force.
class ContinuousGrowth : public InterestMethod {
 public:
  enum class Reading { kAsContinuous, kAtSettingsCompounding, kAtDailyCompounding };
  explicit ContinuousGrowth(Reading reading) : reading_(reading) {}

  double Accrued(const RbtPeriod& p) const override {
    return p.previous.balance * (SafeExp(p.years * Force(p.previous.rate, p.conventions)) - 1);
  }

 private:
  double Force(double rate, const Conventions& c) const {
    switch (reading_) {
      case Reading::kAtSettingsCompounding: return ToContinuous(rate, c.compounding, c);
      case Reading::kAtDailyCompounding: return ToContinuous(rate, kDailyCompounding, c);
      case Reading::kAsContinuous: break;
    }
    return rate;
  }
  Reading reading_;
};

// Method 4: simple interest on the whole balance from payment to payment; unpaid interest
// stays in the balance and so earns interest from the next line on.
class SimpleOnBalance : public InterestMethod {
 public:
  double Accrued(const RbtPeriod& p) const override {
    return p.previous.balance * p.previous.rate * p.years;
  }
};

// Method 5: as method 4, and interest is capitalised at every scheduled date that passes
// without a payment, as if a payment of 0 had been made there.
class SkipPayment : public SimpleOnBalance {
 public:
  bool SkippedDate(const CalDate& from, const CalDate& before, const RbtSchedule& s,
                   CalDate& skipped) const override {
    CalDate next = from;
    StepDate(next, s.perYear, from.day, false);
    CountPayments(s.first, next, s.perYear, SnapMode::kOnOrBefore);
    // No scheduled date lies before the schedule's first one.
    if (ValidMonth(next) && CompareDates(next, s.first) < 0) next = s.first;
    if (!ValidMonth(next) || CompareDates(next, from) <= 0 || CompareDates(next, before) >= 0)
      return false;
    skipped = next;
    return true;
  }
};

// Methods 3, 6 and 7: interest accrues only on the balance less its exempt portion.
class ExemptBase : public InterestMethod {
 public:
  double Accrued(const RbtPeriod& p) const override {
    return (p.previous.balance - p.previous.exempt) * p.previous.rate * p.years;
  }
};

// Method 3: interest is capitalised only on the dates of the payment schedule. The
// interest accrued since the last scheduled date sits in the balance but earns nothing
// until the next one.
class Periodic : public ExemptBase {
 public:
  double Exempt(const RbtPeriod& p, const RbtRow& row) const override {
    CalDate last = p.date;
    CountPayments(p.schedule.first, last, p.schedule.perYear, SnapMode::kOnOrBefore);
    if (last.day == p.date.day && last.month == p.date.month) return 0;
    // The previous line in the same schedule period: its exempt interest and all of this
    // line's interest accrued since the last scheduled date.
    if (CompareDates(p.previous.date, last) >= 0) return p.previous.exempt + row.interest;
    return RoundToCents((p.previous.balance - p.previous.exempt) * p.previous.rate *
                        YearFraction(p.date, last, p.conventions));
  }
};

// Method 6, the US rule: unpaid interest is tallied apart and earns no interest; a
// payment reduces that tally before the principal.
class UsRule : public ExemptBase {
 public:
  double Exempt(const RbtPeriod& p, const RbtRow& row) const override {
    if (row.payment < 0) return p.previous.exempt;
    return std::max(p.previous.exempt - row.principal, 0.0);
  }
};

// Method 7, principal first: a payment (net of its special charges) goes to the unpaid
// principal first; the interest is tallied apart in the exempt portion and earns none, and
// only what is left once the principal is paid goes to that tally. Anything beyond both
// is a credit to the borrower, taken off the principal.
class PrincipalFirst : public ExemptBase {
 public:
  double Principal(const RbtPeriod& p, const RbtRow& row) const override {
    const double net = row.payment - row.special;
    const double principal = std::max(p.previous.balance - p.previous.exempt, 0.0);
    if (net <= principal) return net;
    const double toTally = std::min(net - principal, Tally(p, row));
    return net - toTally;
  }
  double Exempt(const RbtPeriod& p, const RbtRow& row) const override {
    return Tally(p, row) - (row.payment - row.special - row.principal);
  }

 private:
  // The tally with this line's interest, before the payment.
  static double Tally(const RbtPeriod& p, const RbtRow& row) {
    return std::max(p.previous.exempt + row.interest, 0.0);
  }
};

const ContinuousGrowth kContinuous{ContinuousGrowth::Reading::kAsContinuous};
const ContinuousGrowth kPeriodicToContinuous{ContinuousGrowth::Reading::kAtSettingsCompounding};
const ContinuousGrowth kDaily{ContinuousGrowth::Reading::kAtDailyCompounding};
const Periodic kPeriodic;
const SimpleOnBalance kPaymentToPayment;
const SkipPayment kSkipPayment;
const UsRule kUsRule;
const PrincipalFirst kPrincipalFirst;

}  // namespace

const InterestMethod* MethodFor(int code) {
  switch (code) {
    case kMethodContinuous: return &kContinuous;
    case kMethodPeriodicToContinuous: return &kPeriodicToContinuous;
    case kMethodDaily: return &kDaily;
    case kMethodPeriodic: return &kPeriodic;
    case kMethodPaymentToPayment: return &kPaymentToPayment;
    case kMethodSkipPayment: return &kSkipPayment;
    case kMethodUsRule: return &kUsRule;
    case kMethodPrincipalFirst: return &kPrincipalFirst;
    default: return nullptr;
  }
}

}  // namespace kvx
