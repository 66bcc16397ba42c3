// The pop-up calendar without its window: the month grid it draws, the place of the shown
// day in it, and the moves by day, week, month and year within 1 January 1900 to
// 31 December 2099.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "fincore/caldate.h"

namespace kvx {

inline constexpr CalDate kFirstCalendarDate = MakeDate(1900, 1, 1);
inline constexpr CalDate kLastCalendarDate = MakeDate(2099, 12, 31);

// 0 Sunday .. 6 Saturday (1 January 1900 was a Monday).
int Weekday(const CalDate& date);

struct GridDay {
  uint8_t day = 0;       // 0: an empty cell
  bool inMonth = false;  // false: a day of the month before or after, drawn dimmer
};

// Six weeks, Sunday first: the last days of the month before fill the first week up to
// the 1st, the days of the month after fill the week of the last day (a whole week of
// them when the month ends on a Saturday), and the cells after that stay empty.
struct MonthGrid {
  std::array<std::array<GridDay, 7>, 6> weeks{};
};
MonthGrid BuildMonthGrid(const CalDate& shown);

struct GridPlace {
  int week = 0;     // 0..5
  int weekday = 0;  // 0..6
};
GridPlace PlaceOfDay(const CalDate& shown);

// "March, 2024".
std::string MonthTitle(const CalDate& shown);

// A move that would leave 1900 to 2099 leaves the date as it is and answers false.
// By days: the day steps over month and year ends.
bool MoveByDays(CalDate& date, int step);
// By months (12 for a year): the day is lowered to the new month's length.
bool MoveByMonths(CalDate& date, int step);

// The date of a day number in 1900 to 2099; false outside it.
bool CalendarDateOf(int32_t dayNumber, CalDate& date);

}  // namespace kvx
