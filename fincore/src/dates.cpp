#include "fincore/dates.h"

#include <string>

#include "fincore/reporter.h"

namespace kvx {

namespace {

// Days before each month; entry 12 stops the month search and is not a year length.
constexpr int kCumCommon[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 32767};
constexpr int kCumLeap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 32767};

const int* CumulativeDays(int yearByte) { return IsLeapYear(yearByte) ? kCumLeap : kCumCommon; }

int32_t YearStart(int yearByte) { return JulianYearStart(yearByte); }

}  // namespace

int32_t JulianOfBadDate(const CalDate& date) {
  CurrentReporter().BottomLineNotice("Bad date passed to Julian function: m=" + std::to_string(date.month));
  return kBadJulian;
}

void FromJulian(int32_t n, CalDate& date) {
  // Day 0 would be 31 December 1899, which a date cannot hold.
  if (n < 1 || n > kLastJulian) {
    date.month = kMonthInvalid;
    return;
  }
  // Four years are 1461 days; the estimate is at most one year too high.
  int year = static_cast<int>((static_cast<int64_t>(n) * 4) / 1461);
  while (YearStart(year) >= n) --year;
  const int dayOfYear = n - YearStart(year);
  const int* cum = CumulativeDays(year);
  int month = dayOfYear <= cum[3] ? 1 : dayOfYear <= cum[6] ? 4 : dayOfYear <= cum[9] ? 7 : 10;
  while (cum[month] < dayOfYear) ++month;
  date.year = static_cast<uint8_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(dayOfYear - cum[month - 1]);
}


void AddDays(CalDate& date, int32_t days) {
  // An invalid date stays invalid: its day number would be the -88 mark.
  if (!ValidMonth(date)) {
    date.month = kMonthInvalid;
    return;
  }
  const int64_t n = static_cast<int64_t>(Julian(date)) + days;
  FromJulian(n < 0 || n > kLastJulian ? -1 : static_cast<int32_t>(n), date);
}

}  // namespace kvx
