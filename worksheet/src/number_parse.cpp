// number  := real | fraction
// real    := [sign] (digits ["." digits] | "." digits) [("E" | "e") [sign] digits]
// fraction:= [real blank {blank}] real "/" real
// Commas may separate groups of three digits anywhere before the decimal point; they are
// checked and dropped before the text is read.
#include "worksheet/number_parse.h"

#include <charconv>
#include <cmath>
#include <string>

#include "text/text_format.h"

namespace kvx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A comma must follow a digit and stand before exactly three digits, in the whole part:
// "1,234.5" and "1,234,567" pass, "12,34", ",123" and "1.234,5" do not.
bool CommasInPlace(std::string_view t) {
  bool afterPoint = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.') afterPoint = true;
    if (c == ' ' || c == '/') afterPoint = false;  // the next number of a fraction
    if (c != ',') continue;
    if (afterPoint || i == 0 || !IsDigit(t[i - 1])) return false;
    if (i + 3 >= t.size()) return false;
    for (std::size_t k = i + 1; k <= i + 3; ++k)
      if (!IsDigit(t[k])) return false;
    if (i + 4 < t.size() && IsDigit(t[i + 4])) return false;
  }
  return true;
}

// The real-number rule above, read without regard to the locale; overflow is refused.
bool ReadReal(std::string_view t, double& value) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  std::string_view body = t.front() == '+' ? t.substr(1) : t;
  double v = 0;
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadFraction(std::string_view t, double& value) {
  std::size_t slash = t.find('/');
  if (slash == std::string_view::npos) return false;
  std::size_t blank = t.find(' ');
  if (blank != std::string_view::npos && blank > slash) return false;
  double whole = 0;
  bool negativeWhole = false;
  std::size_t numStart = 0;
  if (blank != std::string_view::npos) {
    std::string_view w = t.substr(0, blank);
    if (!ReadReal(w, whole)) return false;
    negativeWhole = w.front() == '-';
    numStart = t.find_first_not_of(' ', blank);
  }
  double num = 0, den = 0;
  if (!ReadReal(t.substr(numStart, slash - numStart), num)) return false;
  if (!ReadReal(t.substr(slash + 1), den) || den == 0) return false;
  // The fraction adds to the size of the whole part: "-3 1/2" is -(3 + 1/2).
  double v = negativeWhole ? whole - num / den : whole + num / den;
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

ParsedNumber ParseNumber(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return {0.0, true};
  if (t.size() > static_cast<std::size_t>(kMaxNumberText) || !CommasInPlace(t)) return {};
  std::erase(t, ',');
  double v = 0;
  if (ReadReal(t, v) || ReadFraction(t, v)) return {v, true};
  return {};
}

double ParseNumberOrEmpty(std::string_view text) { return ParseNumber(text).value; }

}  // namespace kvx
