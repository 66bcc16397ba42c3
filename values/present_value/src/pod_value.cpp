/*
 * Values an amount payable on death by spreading it over the drops in a survival table and
 * discounting each drop to the valuation date. PodSum walks the table for both forms of
 * PodValueOfOne, which differ only in discounting: one constant continuous rate, or a callback
 * asked for each date. PodValue scales the first form by the amount, and SolvePodAmount turns the
 * relation round to find the amount.
 */
#include "present_value/pod_value.h"

#include <cmath>
#include <limits>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/safe_math.h"

namespace kvx {

namespace {

// Sums discount(age) times the chance of dying around that age, over the person's table
// from Today up to the limit age.
template <typename Discount>
double PodSum(const LifeContingency& lc, const CalDate& limit, Discount discount) {
  const LifeTable& t = lc.person;
  const double limitAge = ValidMonth(limit) ? AgeOn(lc, limit, lc.personBirth)
                                            : std::numeric_limits<double>::infinity();
  double sum = 0.0;
  // Entry 1 opens the first interval, so a table of fewer than three entries sums to 0.
  for (int k = 2; k < t.count; ++k) {
    const double start = t.age[k - 1], end = t.age[k];
    const double deaths = t.survival[k - 1] - t.survival[k];
    if (end <= limitAge) {
      sum += discount((start + end) * 0.5) * deaths;
      continue;
    }
    // With ages 80 to 81, a limit age of 80.25 and a survival drop of 0.04, c is 0.25 and 0.01 is
    // counted, discounted at 80.25.
    const double c = limitAge - start;
    // The share of the interval's deaths before the limit (the whole of c on yearly tables).
    if (c > 0.0) sum += discount(start + c) * (c / (end - start)) * deaths;
    break;
  }
  return sum;
}

}  // namespace

double PodValueOfOne(const LifeContingency& lc, const CalDate& valuation, const CalDate& limit,
                     double delta) {
  const double valuationAge = AgeOn(lc, valuation, lc.personBirth);
  return PodSum(lc, limit, [&](double age) { return SafeExp(-delta * (age - valuationAge)); });
}

double PodValueOfOne(const LifeContingency& lc, const CalDate& limit, ValueOfOneAt valueAt,
                     const void* context) {
  return PodSum(lc, limit, [&](double age) {
    return valueAt(DateAtAge(lc.personBirth, age, lc.conventions), context);
  });
}

double PodValue(const LifeContingency& lc, const ActuarialValues& in, const CalDate& valuation,
                double delta) {
  if (in.podAmount == 0.0) return 0.0;
  return in.podAmount * PodValueOfOne(lc, valuation, in.podLimit, delta);
}

bool SolvePodAmount(double totalValue, double paymentsValue, double podValueOfOne, double& amount) {
  // Written as a negated comparison so that NaN fails too; amount then stays untouched.
  if (!(std::fabs(podValueOfOne) > 1e-12)) {
    ReportNumericFailure(kInconsistencyMessage);
    return false;
  }
  amount = (totalValue - paymentsValue) / podValueOfOne;
  return true;
}

}  // namespace kvx
