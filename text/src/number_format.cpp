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
#include <cstring>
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

// "%.*f" of a value already rounded to `decimals` places, into `out` (64 bytes or more for
// the magnitudes a cell can hold; the general conversion asks for 352); gives the length.
// Such a value is the double nearest to a whole number of hundredths (or tenths...), so its
// digits are that number's: they are written from the integer, which costs a fraction of
// the general conversion. Anything else (more places, huge values, a value not so rounded)
// takes the general one.
int FixedChars(char* out, std::size_t room, double x, int decimals) {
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
        int m = 0;
        if (std::signbit(x)) out[m++] = '-';
        for (int i = n - 1; i >= 0; --i) {
          if (i == decimals - 1) out[m++] = '.';
          out[m++] = digits[i];
        }
        return m;
      }
    }
  }
  const int n = std::snprintf(out, room, "%.*f", decimals, x);
  return std::clamp(n, 0, static_cast<int>(room) - 1);
}

std::string Fixed(double x, int decimals) {
  char buf[352];
  return std::string(buf, static_cast<std::size_t>(FixedChars(buf, sizeof buf, x, decimals)));
}

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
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

// The text of one try, without the padding, into `out` (96 bytes); its length, or -1 when
// no form fits the width.
int CurrencyOnce(char* out, double value, int width, bool commas) {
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
    char plain[64];
    int len = FixedChars(plain, sizeof plain, rounded, f.decimals);
    const char* text = plain;
    char grouped[96];
    if (commas) {
      // Thousands commas in the whole part ("-1234567.89" to "-1,234,567.89").
      const int start = plain[0] == '-' ? 1 : 0;
      int end = start;
      while (end < len && plain[end] != '.') ++end;
      int g = 0;
      for (int i = 0; i < start; ++i) grouped[g++] = plain[i];
      for (int i = start; i < end; ++i) {
        grouped[g++] = plain[i];
        const int left = end - i - 1;
        if (left > 0 && left % 3 == 0) grouped[g++] = ',';
      }
      for (int i = end; i < len; ++i) grouped[g++] = plain[i];
      if (g <= width) {
        text = grouped;
        len = g;
      }
    }
    std::memcpy(out, text, static_cast<std::size_t>(len));
    if (len >= 5 && std::memcmp(out + len - 5, "-0.00", 5) == 0) out[len - 5] = ' ';
    return len;
  }
  return -1;
}

}  // namespace

std::string FormatExponent(double value, int width) { return ExponentForm(value, width); }

void AppendCurrency(std::string& out, double value, int width, bool commas) {
  if (!std::isfinite(value)) {
    out += Stars(width);
    return;
  }
  char text[96];
  int len = std::fabs(value) > kLargestWhole ? -1 : CurrencyOnce(text, value, width, commas);
  // Commas are the first thing given up when the value does not fit.
  if (len < 0 && commas && std::fabs(value) <= kLargestWhole) len = CurrencyOnce(text, value, width, false);
  if (len < 0) {
    out += ExponentForm(value, width);
    return;
  }
  if (len < width) out.append(static_cast<std::size_t>(width - len), ' ');
  out.append(text, static_cast<std::size_t>(len));
}

std::string FormatCurrency(double value, int width, bool commas) {
  std::string out;
  AppendCurrency(out, value, width, commas);
  return out;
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
