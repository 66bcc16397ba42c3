// Guarded mathematics: exponentials, logarithms and square roots that turn an argument out
// of range into a message, both calculation flags and a harmless value, so that the current
// step can finish and the calculation stops at its next test of the flags. Nothing that
// leaves these functions is NaN or infinite.
#pragma once
#include <string_view>

namespace kvx {

inline constexpr std::string_view kOverflowMessage =
    "Overflow error: answer too large for this computer's numeric format.";
inline constexpr std::string_view kInconsistencyMessage =
    "Error: The data you have specified contain an inconsistency.";

// e^x; above 70 the overflow message and 0, below -70 1e-32.
double SafeExp(double x);
// ln x; at or below 0 the inconsistency message and 0.
double SafeLn(double x);
// sqrt x; a hair below 0 (down to -1e-10) gives 0, further below the inconsistency message.
double SafeSqrt(double x);
// x^y through SafeExp and SafeLn; 0 for x <= 0.
double Power(double x, double y);
// x^n for a whole n by repeated squaring: a few multiplications where an exponential and
// a logarithm would cost several times more, within a few units in the last place. For
// bases near 1 (periodic growth factors), where nothing can overflow; others go through Power.
inline double WholePower(double x, int n) {
  if (n < 0) x = 1 / x, n = -n;
  double r = 1;
  for (; n != 0; n >>= 1, x *= x)
    if (n & 1) r *= x;
  return r;
}

// The root (-b - sqrt(b^2 - 4ac)) / 2a, the smaller one for positive a. With a = 0 the
// linear root -c/b; with a = b = 0 the inconsistency message and 0.
double QuadraticRoot(double a, double b, double c);

// The nearest whole number, a half going to the even neighbour: the rounding the loan and
// value computations use wherever they round to a whole number.
double RoundWhole(double x);

}  // namespace kvx
