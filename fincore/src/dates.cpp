#include "fincore/dates.h"

#include <string>

#include "fincore/reporter.h"

namespace kvx {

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
  while (JulianYearStart(year) >= n) --year;
  const int dayOfYear = n - JulianYearStart(year);
  const int16_t* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
  int month = dayOfYear <= before[3] ? 1 : dayOfYear <= before[6] ? 4 : dayOfYear <= before[9] ? 7 : 10;
  while (month < 12 && before[month] < dayOfYear) ++month;
  date.year = static_cast<uint8_t>(year);
  date.month = static_cast<uint8_t>(month);
  date.day = static_cast<uint8_t>(dayOfYear - before[month - 1]);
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
