// Currency texts choose the most decimals that fit the cell: cents while the whole part
// leaves room for them, then one decimal, then none, then the exponent form. Every
// rounding goes half away from zero, from the value itself (never from a value already
// rounded), and the choice is made on the rounded value, so that a value rounding up
// into one more digit takes the next form instead of overflowing the cell.
#include "text/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kvx {
namespace {

constexpr double kLargestWhole = 2147483647.0;

// 10^e without pow for the exponents the cells use.
double Pow10(int e) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return e >= 0 && e <= 22 ? kPowers[e] : std::pow(10.0, e);
}

double RoundAway(double x, int decimals) {
  double scale = Pow10(decimals);
  double scaled = x * scale;
  if (std::fabs(scaled) >= 4503599627370496.0) return x;  // 2^52: already whole
  return (x >= 0 ? std::trunc(scaled + 0.5) : std::trunc(scaled - 0.5)) / scale;
}

// "%.*f" of a value already rounded to `decimals` places. Such a value is the double
// nearest to a whole number of hundredths (or tenths...), so its digits are that number's:
// they are written from the integer, which costs a fraction of the general conversion.
// Anything else (more places, huge values, a value not so rounded) takes the general one.
std::string Fixed(double x, int decimals) {
  if (decimals >= 0 && decimals <= 4) {
    const double scaled = x * Pow10(decimals);
    if (std::fabs(scaled) < 1e15) {
      const double whole = std::nearbyint(scaled);
      if (std::fabs(scaled - whole) < 1e-6) {
        unsigned long long k = static_cast<unsigned long long>(std::fabs(whole));
        char digits[24];
        int n = 0;
        do {
          digits[n++] = static_cast<char>('0' + k % 10);
          k /= 10;
        } while (k != 0 || n <= decimals);
        char out[32];
        int m = 0;
        if (std::signbit(x)) out[m++] = '-';
        for (int i = n - 1; i >= 0; --i) {
          if (i == decimals - 1) out[m++] = '.';
          out[m++] = digits[i];
        }
        return std::string(out, static_cast<size_t>(m));
      }
    }
  }
  char buf[352];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
  return buf;
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Thousands commas in the whole part of a plain number text ("-1234567.89").
std::string WithCommas(std::string_view text) {
  std::size_t start = (!text.empty() && text.front() == '-') ? 1 : 0;
  std::size_t end = text.find('.');
  if (end == std::string_view::npos) end = text.size();
  std::string out(text.substr(0, start));
  for (std::size_t i = start; i < end; ++i) {
    out += text[i];
    std::size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += text.substr(end);
  return out;
}

// "2.1474836E9": the mantissa with as many digits as the width allows and the exponent
// without its plus sign or leading zeros; digits are dropped from the end of the mantissa
// (down to the first digit) until the text fits.
std::string ExponentForm(double x, int width) {
  // A double carries 17 significant digits; a wider cell gets more blanks, not more digits.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", std::clamp(width - 4, 1, 16), x);
  std::string_view s(buf);
  std::size_t e = s.find('e');
  std::string text(s.substr(0, e));
  std::size_t mantissa = text.size();
  text += 'E';
  text += std::to_string(std::atoi(buf + e + 1));
  std::size_t firstDigit = text.front() == '-' ? 1 : 0;
  while (static_cast<int>(text.size()) > width && mantissa > firstDigit + 1) {
    text.erase(--mantissa, 1);
  }
  return PadLeft(std::move(text), width);
}

std::string Stars(int width) { return std::string(std::max(width, 0), '*'); }

std::string FormatCurrencyOnce(double value, int width, bool commas, bool& tooWide) {
  tooWide = false;
  double cents = RoundAway(value, 2);
  double n = std::trunc(std::fabs(cents));
  int room = width;
  if (commas) {
    if (n >= 1e9) room -= 3;
    else if (n >= 1e6) room -= 2;
    else if (n >= 1e3) room -= 1;
    else commas = false;
  }
  if (cents < 0) room -= 1;

  // Digits of the whole part each form leaves room for: cents take three places
  // (".dd"), one decimal two, none none.
  struct Form { int decimals; int digitRoom; };
  const Form forms[] = {{2, room - 3}, {1, room - 2}, {0, room}};
  for (const Form& f : forms) {
    double rounded = RoundAway(value, f.decimals);
    if (std::trunc(std::fabs(rounded)) >= Pow10(f.digitRoom)) continue;
    std::string text = Fixed(rounded, f.decimals);
    if (commas) {
      std::string grouped = WithCommas(text);
      if (static_cast<int>(grouped.size()) <= width) text = std::move(grouped);
    }
    if (text.size() >= 5 && text.compare(text.size() - 5, 5, "-0.00") == 0) {
      text[text.size() - 5] = ' ';
    }
    return PadLeft(std::move(text), width);
  }
  tooWide = true;
  return {};
}

}  // namespace

std::string FormatExponent(double value, int width) { return ExponentForm(value, width); }

std::string FormatCurrency(double value, int width, bool commas) {
  if (!std::isfinite(value)) return Stars(width);
  if (std::fabs(value) > kLargestWhole) return ExponentForm(value, width);
  bool tooWide = false;
  std::string text = FormatCurrencyOnce(value, width, commas, tooWide);
  // Commas are the first thing given up when the value does not fit.
  if (tooWide && commas) text = FormatCurrencyOnce(value, width, false, tooWide);
  return tooWide ? ExponentForm(value, width) : text;
}

std::string FormatPercent(double percent, int width) {
  if (!std::isfinite(percent)) return Stars(width);
  if (std::fabs(percent) < 0.00001) return PadLeft(Fixed(0.0, 1), width);
  for (int decimals = std::clamp(width - 1, 0, 4);; --decimals) {
    std::string text = PadLeft(Fixed(RoundAway(percent, decimals), decimals), width);
    if (static_cast<int>(text.size()) <= width || decimals == 0) return text;
  }
}

std::string FormatInteger(long long value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace kvx
