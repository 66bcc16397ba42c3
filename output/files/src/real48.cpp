#include "files/real48.h"

#include <cmath>

namespace kvx {

namespace {
constexpr double kFractionScale = 549755813888.0;  // 2^39
constexpr uint64_t kFractionLimit = uint64_t{1} << 39;
}  // namespace

bool EncodeReal48(double value, Real48& out) {
  if (!std::isfinite(value)) return false;
  if (value == 0.0) {
    out.fill(0);
    return true;
  }
  int k = 0;
  const double m = std::frexp(std::fabs(value), &k);  // |value| = m * 2^k, 0.5 <= m < 1
  // (2m - 1) * 2^39 is exact in a double; rounding it keeps the nearest 39-bit fraction.
  uint64_t f = static_cast<uint64_t>(std::nearbyint((2.0 * m - 1.0) * kFractionScale));
  int e = k + 128;
  if (f == kFractionLimit) {  // rounded up to the next power of two
    f = 0;
    ++e;
  }
  if (e > 255) return false;
  if (e < 1) {
    out.fill(0);
    return true;
  }
  out[0] = static_cast<uint8_t>(e);
  for (int i = 1; i <= 5; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(f >> (8 * (i - 1)));
  if (value < 0) out[5] |= 0x80;
  return true;
}

double DecodeReal48(const uint8_t* in) {
  if (in[0] == 0) return 0.0;
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | in[i];
  f &= kFractionLimit - 1;
  const double v = std::ldexp(1.0 + static_cast<double>(f) / kFractionScale, in[0] - 129);
  return (in[5] & 0x80) != 0 ? -v : v;
}

double DecodeReal48(const Real48& in) { return DecodeReal48(in.data()); }

}  // namespace kvx
