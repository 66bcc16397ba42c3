/*
 * Fixes the current date once per process, from KALVIX_TODAY when it holds a valid ISO date and
 * from the local clock otherwise. The accessors share that one record, so date, day number and
 * text agree even when a run passes midnight.
 */
#include "fincore/today.h"

#include <cstdlib>
#include <ctime>

#include "fincore/date_text.h"
#include "fincore/dates.h"

namespace kvx {

namespace {

CalDate ReadToday() {
  CalDate d;
  if (const char* pinned = std::getenv("KALVIX_TODAY"); pinned && ParseIsoDate(pinned, d))
    return d;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int year = local.tm_year + 1900;
  // A clock outside the years a date can hold is taken at the nearest end of the range.
  if (year < 1900) return MakeDate(1900, 1, 1);
  if (year > 2155) return MakeDate(2155, 12, 31);
  return MakeDate(year, local.tm_mon + 1, local.tm_mday);
}

struct TodayRecord {
  CalDate date;
  int32_t julian;
};

const TodayRecord& TheToday() {
  static const TodayRecord today = [] {
    const CalDate d = ReadToday();
    return TodayRecord{d, Julian(d)};
  }();
  return today;
}

}  // namespace

bool ParseIsoDate(const char* text, CalDate& date) {
  int y = 0, m = 0, d = 0;
  // Catches trailing text: "2026-01-05x" converts four items instead of three and is rejected.
  char tail = 0;
  if (std::sscanf(text, "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1900 || y > 2155 || m < 1 || m > 12) return false;
  // DaysInMonth takes the year counted from 1900. The date is written only after the checks pass.
  if (d < 1 || d > DaysInMonth(m, y - 1900)) return false;
  date = MakeDate(y, m, d);
  return true;
}

CalDate Today() { return TheToday().date; }
int32_t TodayJulian() { return TheToday().julian; }
std::string TodayText() { return LongDateText(TheToday().date); }

}  // namespace kvx
