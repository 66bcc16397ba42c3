/*
 * Lays out a month in weeks from Sunday, finds a day's cell in that layout and moves dates by days
 * or months. BuildMonthGrid and PlaceOfDay both start from the weekday of the 1st, so the place
 * found is the cell holding that day. Year bytes count from 1900, and a date is written only when
 * the move or conversion succeeds.
 */
#include "calculator/month_grid.h"

#include "fincore/date_text.h"
#include "fincore/dates.h"

namespace kvx {

namespace {

constexpr int kFirstYear = 0, kLastYear = 199;  // year bytes of 1900 and 2099

}  // namespace

int Weekday(const CalDate& date) { return Julian(date) % 7; }

MonthGrid BuildMonthGrid(const CalDate& shown) {
  MonthGrid grid;
  const CalDate first{1, shown.month, shown.year};
  const int w = Weekday(first);
  const int n = DaysInMonth(shown);
  // The month before January is a December, 31 days whatever its year.
  const int p = DaysInMonth(shown.month == 1 ? 12 : shown.month - 1, shown.year);
  // From 1 to 7, never 0. March 2024 has w = 5 and n = 31, so 7 - 36 % 7 = 6 and all 42 cells are
  // filled.
  const int after = 7 - (n + w) % 7;
  int cell = 0;
  auto put = [&](int day, bool inMonth) {
    grid.weeks[static_cast<size_t>(cell / 7)][static_cast<size_t>(cell % 7)] =
        GridDay{static_cast<uint8_t>(day), inMonth};
    ++cell;
  };
  for (int d = p - w + 1; d <= p; ++d) put(d, false);
  for (int d = 1; d <= n; ++d) put(d, true);
  for (int d = 1; d <= after && cell < 42; ++d) put(d, false);
  return grid;
}

GridPlace PlaceOfDay(const CalDate& shown) {
  // 15 March 2024 gives 15 + 5 - 1 = 19: week 2, weekday 5.
  const int at = shown.day + Weekday(CalDate{1, shown.month, shown.year}) - 1;
  return GridPlace{at / 7, at % 7};
}

std::string MonthTitle(const CalDate& shown) {
  return std::string(MonthName(shown.month)) + ", " + std::to_string(1900 + shown.year);
}

bool MoveByDays(CalDate& date, int step) {
  // One month end at most is crossed, so steps must stay within 28 days. 3 March 2024 less 7 is
  // -4, plus 29 is 25 February.
  int day = date.day + step, month = date.month, year = date.year;
  if (day < 1) {
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += DaysInMonth(month, year);
  } else if (day > DaysInMonth(month, year)) {
    day -= DaysInMonth(month, year);
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  // Tested before narrowing, where year -1 would become 255.
  if (year < kFirstYear || year > kLastYear) return false;
  date = CalDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint8_t>(year)};
  return true;
}

bool MoveByMonths(CalDate& date, int step) {
  // Months since January 1900: 31 January 2024 plus 1 gives 1489, that is year 124, month 2, and
  // ClampDay lowers the day to 29.
  const int months = date.year * 12 + (date.month - 1) + step;
  if (months < kFirstYear * 12 || months > kLastYear * 12 + 11) return false;
  date.year = static_cast<uint8_t>(months / 12);
  date.month = static_cast<uint8_t>(months % 12 + 1);
  ClampDay(date);
  return true;
}

bool CalendarDateOf(int32_t dayNumber, CalDate& date) {
  if (dayNumber < 1 || dayNumber > Julian(kLastCalendarDate)) return false;
  // Day numbers past the general converter's range still name dates up to 2099.
  int year = kFirstYear;
  while (year < kLastYear && Julian(CalDate{1, 1, static_cast<uint8_t>(year + 1)}) <= dayNumber) ++year;
  CalDate d{1, 1, static_cast<uint8_t>(year)};
  int rest = dayNumber - Julian(d);
  // The year chosen above contains dayNumber, so the month cannot pass 12.
  while (rest >= DaysInMonth(d)) {
    rest -= DaysInMonth(d);
    ++d.month;
  }
  d.day = static_cast<uint8_t>(1 + rest);
  date = d;
  return true;
}

}  // namespace kvx
