// Payment schedules: stepping a date by payment periods and snapping a date onto the
// schedule that begins at a first payment date. Frequencies are payments per year: the
// monthly family 1, 2, 3, 4, 6, 12, and 24 (semi-monthly), 26 (14 days), 52 (7 days).
// The anchor day of a schedule (the first date's day) is restored after short months.
#pragma once
#include <cstdint>

#include "fincore/caldate.h"

namespace kvx {

// Which schedule date a snap wants relative to the target.
enum class SnapMode : uint8_t {
  kBefore = 0,       // the last one strictly before
  kOnOrBefore = 1,   // the last one on or before
  kAfter = 2,        // the first one strictly after
  kOnOrAfter = 3,    // the first one on or after
};

// The count CountPayments gives for a series that runs to the open date.
inline constexpr int16_t kOpenEndedCount = 32767;

// The day is the last of its month, or, for frequency 24, the 15th.
bool IsMonthEnd(const CalDate& date, int frequency);
// Same day of month in schedule terms: equal days, or the smaller day is a month end.
bool SameScheduleDay(const CalDate& a, const CalDate& b, int frequency);
// One period forward or backward; anchor is the day of the schedule's first date.
void StepDate(CalDate& date, int frequency, int anchor, bool backward);
// The date n periods after start (n may be negative).
void AddPeriods(const CalDate& start, CalDate& result, int frequency, int n);
// Moves target onto the schedule that begins at first.
void SnapToSchedule(const CalDate& first, CalDate& target, int frequency, SnapMode mode);
// Snaps last onto the schedule and counts the payments from first to last, both included.
// An open last date gives 32767 and stays as it is; a negative count means last is before
// first.
int16_t CountPayments(const CalDate& first, CalDate& last, int frequency, SnapMode mode);

}  // namespace kvx
