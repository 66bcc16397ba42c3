/*
 * Sums survival over the years to get an expected length of life and turns it into a date. A
 * single life is counted from birth, two lives from "today" until the second death.
 */
#include "life/life_expectancy.h"

#include "fincore/dates.h"

namespace kvx {

namespace {

constexpr double kLastYearAdds = 0.0001;

}  // namespace

double LifeExpectancyYears(const LifeTable& t) {
  // A loaded table begins with age 0 and the current age, both at survival 1, so at 60 the first
  // term adds the full 60 years and the sum is an age.
  double e = 0.5;
  for (int i = 1; i < t.count; ++i) e += (t.age[i] - t.age[i - 1]) * t.survival[i];
  return e;
}

double JointExpectancyYears(const LifeContingency& lc) {
  // Entry 1 holds the current age, so k counts years from now.
  const double a1 = lc.person.count > 1 ? lc.person.age[1] : 0.0;
  const double a2 = lc.spouse.count > 1 ? lc.spouse.age[1] : 0.0;
  double years = 0.5;
  // No table runs past 151 entries, so no life runs past that many years.
  for (int k = 1; k <= kLifeTableSlots; ++k) {
    const double s1 = SurvivalAtAge(lc.person, a1 + k);
    const double s2 = lc.spouseLoaded ? SurvivalAtAge(lc.spouse, a2 + k) : 0.0;
    const double either = 1.0 - (1.0 - s1) * (1.0 - s2);
    if (either < kLastYearAdds) break;
    years += either;
  }
  return years;
}

CalDate LifeExpectancyDate(const LifeContingency& lc) {
  if (lc.spouseLoaded) return DateAtAge(lc.today, JointExpectancyYears(lc), lc.conventions);
  return DateAtAge(lc.personBirth, LifeExpectancyYears(lc.person), lc.conventions);
}

}  // namespace kvx
