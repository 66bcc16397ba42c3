#include "amortization/skip_months.h"

#include <cctype>

namespace kvx {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

MonthSet Range(int from, int to) {
  MonthSet set = 0;
  for (int m = from;; m = m % 12 + 1) {
    set = static_cast<MonthSet>(set | 1u << m);
    if (m == to) break;
  }
  return set;
}

}  // namespace

SkipMonths ParseSkipMonths(std::string_view text) {
  SkipMonths r;
  int previous = 0;  // the last number read, 0 before the first
  bool range = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '-') {
      if (previous == 0) return SkipMonths{0, false};
      range = true;
      ++i;
      continue;
    }
    if (!IsDigit(c)) {
      ++i;
      continue;
    }
    int month = c - '0';
    ++i;
    if (i < text.size() && IsDigit(text[i])) month = month * 10 + (text[i++] - '0');
    if (month < 1 || month > 12) return SkipMonths{0, false};
    r.months = static_cast<MonthSet>(r.months | (range ? Range(previous, month) : 1u << month));
    range = false;
    previous = month;
  }
  return r;
}

}  // namespace kvx
