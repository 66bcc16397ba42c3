/*
 * Values a stream of equal deposits as a count and a growth factor, the worth at s.to of one unit
 * paid on each deposit date. Exact streams are summed date by date, others by a geometric series.
 */
#include "chronological/chronological_stream.h"

#include <cmath>

#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"

namespace kvx {

namespace {

constexpr double kZeroRate = 1e-10;
// Below this per-period rate 1 - e^x loses its digits and its series is used instead.
constexpr double kSeriesRate = 1e-5;

double OneMinusExp(double x, bool series) { return series ? -x - x * x * 0.5 : 1 - SafeExp(x); }

}  // namespace

StreamValue ValueStream(const DepositStream& s, double delta, const Conventions& c) {
  StreamValue v;
  v.last = s.to;
  const int16_t n = CountPayments(s.from, v.last, s.perYear, SnapMode::kBefore);
  v.count = n > 0 && n != kOpenEndedCount ? n : 0;
  if (v.count == 0) return v;
  // The closed form would tend to 0/0 here; its limit is the count.
  if (std::fabs(delta) < kZeroRate) {
    v.factor = v.count;
    return v;
  }
  if (s.exact) {
    CalDate t = s.from;
    for (int k = 0; k < v.count && CompareDates(t, v.last) <= 0; ++k) {
      v.factor += SafeExp(delta * YearFraction(s.to, t, c));
      StepDate(t, s.perYear, s.from.day, false);
    }
    return v;
  }
  const double d = delta / PeriodsPerYear(s.perYear, c);
  const bool series = std::fabs(d) < kSeriesRate;
  // Growth since the last deposit times the geometric sum: 24 monthly deposits at 0.06 on 30/360
  // give d = 0.005 and a factor of about 25.56.
  v.factor = SafeExp(delta * YearFraction(s.to, v.last, c)) * OneMinusExp(v.count * d, series) /
             OneMinusExp(d, series);
  return v;
}

}  // namespace kvx
