#include "files/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvx {
namespace {

struct RealCase {
  double value;
  Real48 bytes;
};

// Bytes as the 6-byte real format defines them; 0.1 and 1234.56 are where rounding to
// nearest shows (cutting the fraction off would give CC and 1E in byte 1).
const RealCase kCases[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {100000.0, {0x91, 0x00, 0x00, 0x00, 0x50, 0x43}},
    {-8888.0, {0x8E, 0x00, 0x00, 0x00, 0xE0, 0x8A}},
    {1234.5, {0x8B, 0x00, 0x00, 0x00, 0x50, 0x1A}},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {1234.56, {0x8B, 0x1F, 0x85, 0xEB, 0x51, 0x1A}},
};

TEST(Real48, EncodesTheFormatsBytes) {
  for (const RealCase& c : kCases) {
    Real48 got{};
    ASSERT_TRUE(EncodeReal48(c.value, got)) << c.value;
    EXPECT_EQ(got, c.bytes) << c.value;
  }
}

TEST(Real48, DecodesBackWithinItsPrecision) {
  for (const RealCase& c : kCases) EXPECT_NEAR(DecodeReal48(c.bytes), c.value, std::fabs(c.value) * 1e-11);
  // Values with up to 40 significant bits come back exactly.
  for (double v : {-0.0625, 7.75, 123456789.0, 1.0 / 1024, std::ldexp(1.5, 120), -std::ldexp(1.25, -125)}) {
    Real48 r{};
    ASSERT_TRUE(EncodeReal48(v, r));
    EXPECT_EQ(DecodeReal48(r), v);
  }
}

TEST(Real48, RoundingUpCarriesIntoTheExponent) {
  Real48 r{};
  ASSERT_TRUE(EncodeReal48(std::nextafter(2.0, 0.0), r));  // all 52 fraction bits set
  EXPECT_EQ(r, (Real48{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, RefusesWhatItCannotHoldAndFlushesTinyValues) {
  const Real48 untouched{1, 2, 3, 4, 5, 6};
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), 1.0e39, -2.0e38}) {
    Real48 r = untouched;
    EXPECT_FALSE(EncodeReal48(v, r)) << v;
    EXPECT_EQ(r, untouched);
  }
  Real48 r = untouched;
  ASSERT_TRUE(EncodeReal48(1.0e-40, r));
  EXPECT_EQ(r, (Real48{}));
}

}  // namespace
}  // namespace kvx
