/*
 * Looks up survival at any age by straight-line interpolation in a table whose ages must rise.
 */
#include "life/life_table.h"

#include <algorithm>

namespace kvx {

double SurvivalAtAge(const LifeTable& t, double age) {
  if (t.count <= 0) return 0.0;
  const int n = std::min(t.count, kLifeTableSlots);
  if (age <= t.age[0]) return t.survival[0];
  // Nobody survives past the last entry; this also keeps the search below from running off the
  // end.
  if (age > t.age[n - 1]) return 0.0;
  // The first entry at or above the age; entry 0 lies below it.
  const auto end = t.age.begin() + n;
  const int hi = static_cast<int>(std::lower_bound(t.age.begin() + 1, end, age) - t.age.begin());
  const int lo = hi - 1;
  const double span = t.age[hi] - t.age[lo];
  // Avoids dividing by a span close to zero.
  if (span < 1e-5) return t.survival[hi];
  // With 0.8 at 70 and 0.6 at 72, age 70.5 gives f = 0.25 and survival 0.75.
  const double f = (age - t.age[lo]) / span;
  return t.survival[lo] + f * (t.survival[hi] - t.survival[lo]);
}

double LastAge(const LifeTable& t) {
  if (t.count <= 0) return 0.0;
  return t.age[std::min(t.count, kLifeTableSlots) - 1];
}

}  // namespace kvx
