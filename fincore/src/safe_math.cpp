#include "fincore/safe_math.h"

#include <cmath>

#include "fincore/calc_flags.h"

namespace kvx {

double SafeExp(double x) {
  if (std::isnan(x)) {
    ReportNumericFailure(kInconsistencyMessage);
    return 0;
  }
  if (x > 70) {
    ReportNumericFailure(kOverflowMessage);
    return 0;
  }
  if (x < -70) return 1e-32;
  if (std::fabs(x) < 0.0001) return 1 + x + 0.5 * x * x + x * x * x / 6;
  return std::exp(x);
}

double SafeLn(double x) {
  if (!(x > 0)) {  // also NaN
    ReportNumericFailure(kInconsistencyMessage);
    return 0;
  }
  if (std::isinf(x)) {
    ReportNumericFailure(kOverflowMessage);
    return 0;
  }
  if (std::fabs(x - 1) < 0.0001) {
    const double b = x - 1;
    return b - 0.5 * b * b + b * b * b / 3;
  }
  return std::log(x);
}

double SafeSqrt(double x) {
  if (x >= 0) {
    if (std::isinf(x)) {
      ReportNumericFailure(kOverflowMessage);
      return 0;
    }
    return std::sqrt(x);
  }
  if (x >= -1e-10) return 0;
  ReportNumericFailure(kInconsistencyMessage);  // also NaN
  return 0;
}

double Power(double x, double y) {
  if (!(x > 0)) return 0;
  return SafeExp(SafeLn(x) * y);
}

double QuadraticRoot(double a, double b, double c) {
  double root;
  if (a == 0) {
    // No square term: the one root of the line, where the textbook form would divide by 0.
    if (b == 0) {
      ReportNumericFailure(kInconsistencyMessage);
      return 0;
    }
    root = -c / b;
  } else {
    const double d = SafeSqrt(b * b - 4 * a * c);
    // For b < 0 the same root as 2c / (-b + sqrt), which loses no digits when 4ac is small
    // beside b^2.
    root = b < 0 ? 2 * c / (-b + d) : (-b - d) / (2 * a);
  }
  if (!std::isfinite(root)) {
    ReportNumericFailure(kOverflowMessage);
    return 0;
  }
  return root;
}

double RoundWhole(double x) {
  if (!std::isfinite(x)) return 0;
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  return std::nearbyint(x);
}

}  // namespace kvx
