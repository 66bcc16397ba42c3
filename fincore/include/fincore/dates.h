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

// Days counted from 1 January 1900 = 1. A month outside 1..12 is an internal fault: it shows
// "Bad date passed to Julian function: m=" with the month on the bottom line and gives -88.
int32_t Julian(const CalDate& date);
// The inverse of Julian for 1..70000; any other number marks the date invalid (month 157)
// and leaves its other bytes alone.
void FromJulian(int32_t dayNumber, CalDate& date);

bool IsLeapYear(int yearByte);
// 28..31 for the date's month and year; a month outside 1..12 gives 30.
int DaysInMonth(const CalDate& date);
int DaysInMonth(int month, int yearByte);
// Lowers the day to the length of its month.
void ClampDay(CalDate& date);
bool ValidMonth(const CalDate& date);
// Sign of a - b. Invalid dates sort after every valid one; two invalid dates are equal.
int CompareDates(const CalDate& a, const CalDate& b);
// Moves a date by whole days (invalid when it leaves the day-number range).
void AddDays(CalDate& date, int32_t days);

// True for the open end of a series, recognised by its year byte alone.
inline bool IsOpenDate(const CalDate& date) { return date.year == kOpenYear; }

}  // namespace kvx
