// Calendar dates as day numbers. Day 1 is 1 January 1900. A year is a leap year when its
// distance from 1900 is a positive multiple of 4: the range ends in 2155, so 2100 (a leap
// year here) is the only place where this parts from the Gregorian rule, and 1900 is common.
#pragma once
#include <cstdint>

#include "fincore/caldate.h"

namespace kvx {

// The day number of an impossible date (a month outside 1..12).
inline constexpr int32_t kBadJulian = -88;
// The last day number that converts back to a date: 26 August 2091.
inline constexpr int32_t kLastJulian = 70000;

// The inverse of Julian for 1..70000; any other number marks the date invalid (month 157)
// and leaves its other bytes alone.
void FromJulian(int32_t dayNumber, CalDate& date);

// The small ones are inline: every step of a schedule walk asks them.
inline bool IsLeapYear(int yearByte) { return yearByte > 0 && yearByte % 4 == 0; }
inline constexpr uint8_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// 28..31 for the date's month and year; a month outside 1..12 gives 30.
inline int DaysInMonth(int month, int yearByte) {
  if (month < 1 || month > 12) return 30;
  if (month == 2 && IsLeapYear(yearByte)) return 29;
  return kDaysInMonth[month - 1];
}
inline int DaysInMonth(const CalDate& date) { return DaysInMonth(date.month, date.year); }
// Lowers the day to the length of its month.
inline void ClampDay(CalDate& date) {
  const int last = DaysInMonth(date);
  if (date.day > last) date.day = static_cast<uint8_t>(last);
}
inline bool ValidMonth(const CalDate& date) { return date.month >= 1 && date.month <= 12; }
// Sign of a - b. Invalid dates sort after every valid one; two invalid dates are equal.
inline int CompareDates(const CalDate& a, const CalDate& b) {
  const bool aValid = ValidMonth(a), bValid = ValidMonth(b);
  if (!bValid) return aValid ? -1 : 0;
  if (!aValid) return 1;
  if (a.year != b.year) return a.year < b.year ? -1 : 1;
  if (a.month != b.month) return a.month < b.month ? -1 : 1;
  if (a.day != b.day) return a.day < b.day ? -1 : 1;
  return 0;
}
// Days before each month, in a common and a leap year.
inline constexpr int16_t kDaysBeforeMonth[2][12] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                                    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
// Days before 1 January of the year, plus one: ((y * 1461 - 1) div 4), truncating, so 1900
// contributes 0.
inline int32_t JulianYearStart(int yearByte) { return (yearByte * 1461 - 1) / 4; }
// The notice and the -88 of a date whose month is outside 1..12.
int32_t JulianOfBadDate(const CalDate& date);
// Days counted from 1 January 1900 = 1. A month outside 1..12 is an internal fault: it shows
// "Bad date passed to Julian function: m=" with the month on the bottom line and gives -88.
// Inline: every day count of every schedule step asks it. (Month 13 would index past the
// year, so it is refused like any other month outside the year.)
inline int32_t Julian(const CalDate& date) {
  if (!ValidMonth(date)) return JulianOfBadDate(date);
  return JulianYearStart(date.year) + kDaysBeforeMonth[IsLeapYear(date.year) ? 1 : 0][date.month - 1] + date.day;
}
// Moves a date by whole days (invalid when it leaves the day-number range).
void AddDays(CalDate& date, int32_t days);

// True for the open end of a series, recognised by its year byte alone.
inline bool IsOpenDate(const CalDate& date) { return date.year == kOpenYear; }

}  // namespace kvx
