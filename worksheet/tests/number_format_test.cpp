#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "worksheet/number_parse.h"

namespace kvx {
namespace {

struct CurrencyCase {
  double value;
  int width;
  bool commas;
  const char* text;
};

TEST(FormatCurrency, ChoosesDecimalsCommasAndExponentByWidth) {
  const CurrencyCase cases[] = {
      {1234567.891, 12, true, "1,234,567.89"},
      {1234567.891, 10, true, " 1,234,568"},
      {1234567, 8, true, " 1234567"},  // commas dropped: they do not fit
      {123456.78, 8, false, "123456.8"},
      {-0.004, 10, false, "      0.00"},  // no minus on a zero
      {0, 7, false, "   0.00"},
      {1234.5, 7, false, "1234.50"},
      {12345.5, 7, false, "12345.5"},
      {123456.5, 7, false, " 123457"},
      {99999.96, 8, false, "99999.96"},
      {-1234.56, 8, false, "-1234.56"},
      {-12345.67, 8, false, "-12345.7"},
      {-1234.56, 10, true, " -1,234.56"},
      {1234.56, 8, true, "1,234.56"},
      {999.99, 9, true, "   999.99"},
      {123456789.12, 15, true, " 123,456,789.12"},
      {1234567890.12, 15, true, "1,234,567,890.1"},
      {2147483647, 13, true, "2,147,483,647"},
      {2147483647, 12, true, "2147483647.0"},
      {100000, 11, true, " 100,000.00"},
      {-100000, 11, true, "-100,000.00"},
      // cents, halves away from zero
      {0.005, 7, false, "   0.01"},
      {-0.005, 7, false, "  -0.01"},
      {0.125, 9, false, "     0.13"},
      {-2.5, 7, false, "  -2.50"},
      // beyond 2147483647: the exponent form, digits dropped to fit
      {2147483648.0, 12, false, "2.14748365E9"},
      {-2147483648.0, 12, false, "-2.1474836E9"},
      {3e9, 10, true, "3.000000E9"},
      {1e15, 8, false, "1.000E15"},
      {-1e15, 9, false, "-1.000E15"},
      {1e100, 7, false, "1.0E100"},
      {12345678, 7, false, "1.235E7"},  // within range but too wide without decimals
      // rounding that adds a digit takes the next form instead of overflowing the cell
      {999999.96, 8, false, " 1000000"},
      {9999999.6, 7, false, "1.000E7"},
  };
  for (const CurrencyCase& c : cases) {
    EXPECT_EQ(FormatCurrency(c.value, c.width, c.commas), c.text)
        << c.value << " in " << c.width << (c.commas ? " with commas" : "");
  }
}

TEST(FormatCurrency, ExponentFormStopsAtTheFirstDigitAndPadsWideCells) {
  EXPECT_EQ(FormatCurrency(1e300, 4, false), "1E300");
  EXPECT_EQ(FormatCurrency(-1e300, 5, false), "-1E300");
  EXPECT_EQ(FormatCurrency(3e9, 30, false), std::string(10, ' ') + "3.0000000000000000E9");
}

TEST(FormatCurrency, NonNumbersShowAsStars) {
  EXPECT_EQ(FormatCurrency(std::numeric_limits<double>::quiet_NaN(), 9, true), "*********");
  EXPECT_EQ(FormatCurrency(-std::numeric_limits<double>::infinity(), 7, false), "*******");
}

// Every width the catalogue gives a currency column, over values from cents to the
// exponent form: the text fills the width exactly and reads back as the value to within
// half of its last shown digit.
TEST(FormatCurrency, FillsEveryCellWidthAndReadsBack) {
  const double values[] = {0,        0.01,         -0.01,         0.499,       1.5,
                           -7.25,    999.995,      1000,          -1000.004,   65432.1,
                           99999.99, 999999.9,     -1234567.891,  12345678.9,  99999999.5,
                           123456789, -987654321.6, 2147483647,    2147483648,  -3.3e12,
                           4.5e17,   -6.02e23,     1.7976931348623157e308};
  for (int width = 7; width <= 15; ++width) {
    for (bool commas : {false, true}) {
      for (double v : values) {
        std::string text = FormatCurrency(v, width, commas);
        SCOPED_TRACE(text);
        EXPECT_EQ(static_cast<int>(text.size()), width) << v;
        ParsedNumber back = ParseNumber(text);
        ASSERT_TRUE(back.ok) << v;
        std::size_t e = text.find('E');
        std::size_t point = text.find('.');
        double tolerance;
        if (e != std::string::npos) {
          int shown = static_cast<int>(point == std::string::npos ? 0 : e - point - 1);
          tolerance = std::fabs(v) * std::pow(10.0, -shown);
        } else {
          int shown = static_cast<int>(point == std::string::npos ? 0 : text.size() - point - 1);
          tolerance = 0.5 * std::pow(10.0, -shown) + 1e-9 * std::fabs(v);
        }
        EXPECT_LE(std::fabs(back.value - v), tolerance) << v;
      }
    }
  }
}

struct PercentCase {
  double percent;
  int width;
  const char* text;
};

TEST(FormatPercent, ShowsAsManyDecimalsAsFitUpToFour) {
  const PercentCase cases[] = {
      {7.5, 7, " 7.5000"},
      {12.25, 5, "12.25"},  // 4 and 3 decimals do not fit
      {0, 7, "    0.0"},
      {0.000001, 5, "  0.0"},
      {-0.000009, 6, "   0.0"},
      {100, 5, "100.0"},
      {-7.5, 7, "-7.5000"},
      {12.125, 5, "12.13"},  // halves away from zero
      {9.99996, 5, "10.00"},
      {7.5, 2, " 8"},
      {5.25, 4, "5.25"},
      {8.123456, 9, "   8.1235"},
      {11.75, 6, "11.750"},
      {123456, 4, "123456"},  // does not fit even without decimals: returned whole
  };
  for (const PercentCase& c : cases) {
    EXPECT_EQ(FormatPercent(c.percent, c.width), c.text) << c.percent << " in " << c.width;
  }
}

TEST(FormatInteger, RightAlignsAndNeverCuts) {
  EXPECT_EQ(FormatInteger(12, 2), "12");
  EXPECT_EQ(FormatInteger(5, 3), "  5");
  EXPECT_EQ(FormatInteger(-5, 3), " -5");
  EXPECT_EQ(FormatInteger(0, 2), " 0");
  EXPECT_EQ(FormatInteger(1234, 3), "1234");
  EXPECT_EQ(FormatInteger(-8888, 3), "-8888");
}

}  // namespace
}  // namespace kvx
