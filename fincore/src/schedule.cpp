#include "fincore/schedule.h"

#include <cstdlib>

#include "fincore/dates.h"

namespace kvx {

namespace {

// Months in one period of the monthly family; frequencies above 12 that are not
// day-stepped count as monthly. 0 for a frequency that has no period at all.
int MonthsPerPeriod(int frequency) {
  if (frequency <= 0) return 0;
  return frequency > 12 ? 1 : 12 / frequency;
}

bool DayStepped(int frequency) { return frequency == 26 || frequency == 52; }

// Sets the month and year from a month count that may have left 1..12 (by at most a year),
// marking the date invalid when the year leaves what a date can hold.
void SetMonth(CalDate& date, int month) {
  int year = date.year;
  if (month > 12) month -= 12, ++year;
  if (month < 1) month += 12, --year;
  if (year < 0 || year > 255) {
    date.month = kMonthInvalid;
    return;
  }
  date.month = static_cast<uint8_t>(month);
  date.year = static_cast<uint8_t>(year);
}

bool Satisfies(const CalDate& d, const CalDate& target, SnapMode mode) {
  const int cmp = CompareDates(d, target);
  switch (mode) {
    case SnapMode::kBefore: return cmp < 0;
    case SnapMode::kOnOrBefore: return cmp <= 0;
    case SnapMode::kAfter: return cmp > 0;
    case SnapMode::kOnOrAfter: return cmp >= 0;
  }
  return true;
}

bool Backward(SnapMode mode) { return mode == SnapMode::kBefore || mode == SnapMode::kOnOrBefore; }

// The twice-monthly snap: starts two periods beyond the target's month and steps back (or
// two before and steps forward) until the mode holds. Gives the period count from first.
int SnapTwiceMonthly(const CalDate& first, CalDate& target, SnapMode mode) {
  const bool back = Backward(mode);
  int c = (target.year - first.year) * 24 + (target.month - first.month) * 2 + (back ? 2 : -2);
  CalDate d;
  AddPeriods(first, d, 24, c);
  // Two periods either side are at most five steps away; the bound only guards dates that
  // went out of range.
  for (int guard = 0; !Satisfies(d, target, mode); ++guard) {
    if (guard > 8 || !ValidMonth(d)) {
      target.month = kMonthInvalid;
      return 0;
    }
    StepDate(d, 24, first.day, back);
    c += back ? -1 : 1;
  }
  target = d;
  return c;
}

void SnapDayStepped(const CalDate& first, CalDate& target, int frequency, SnapMode mode) {
  const int p = 364 / frequency;
  // A target before the first date still snaps onto the schedule, hence the positive
  // remainder.
  int r = (Julian(target) - Julian(first)) % p;
  if (r < 0) r += p;
  if (r == 0 && (mode == SnapMode::kBefore || mode == SnapMode::kOnOrAfter)) r = p;
  AddDays(target, Backward(mode) ? -r : p - r);
}

void SnapMonthly(const CalDate& first, CalDate& target, int frequency, SnapMode mode) {
  const bool endF = IsMonthEnd(first, frequency), endT = IsMonthEnd(target, frequency);
  const bool bothEnds = endF && endT;
  const int s = MonthsPerPeriod(frequency);
  const int dd = target.day - first.day;
  int r = (target.month - first.month) % s;
  if (r < 0) r += s;
  int move = 0;
  if (r == 0) {
    switch (mode) {
      case SnapMode::kBefore: move = (dd <= 0 || bothEnds) ? -s : 0; break;
      case SnapMode::kOnOrBefore: move = (dd < 0 && !bothEnds) ? -s : 0; break;
      case SnapMode::kAfter: move = (dd >= 0 || bothEnds) ? s : 0; break;
      case SnapMode::kOnOrAfter: move = (dd > 0 && !bothEnds) ? s : 0; break;
    }
  } else {
    move = Backward(mode) ? -r : s - r;
  }
  SetMonth(target, target.month + move);
  if (!ValidMonth(target)) return;
  target.day = endF ? static_cast<uint8_t>(DaysInMonth(target)) : first.day;
  ClampDay(target);
}

}  // namespace

bool IsMonthEnd(const CalDate& date, int frequency) {
  return date.day == DaysInMonth(date) || (frequency == 24 && date.day == 15);
}

bool SameScheduleDay(const CalDate& a, const CalDate& b, int frequency) {
  if (a.day == b.day) return true;
  return IsMonthEnd(a.day < b.day ? a : b, frequency);
}

void StepDate(CalDate& date, int frequency, int anchor, bool backward) {
  if (!ValidMonth(date)) return;
  if (DayStepped(frequency)) {
    AddDays(date, backward ? -(364 / frequency) : 364 / frequency);
    return;
  }
  if (frequency == 24) {
    int day = date.day, month = date.month;
    if (std::abs(day - anchor) < 4) day = anchor;
    if (backward) {
      day -= 15;
      if (day < 1) day += 30, --month;
    } else {
      day += 15;
      if (day >= 31) day -= 30, ++month;
    }
    if (std::abs(day - anchor) < 4) day = anchor;
    date.day = static_cast<uint8_t>(day);
    SetMonth(date, month);
  } else {
    const int months = MonthsPerPeriod(frequency);
    if (months == 0) {
      date.month = kMonthInvalid;
      return;
    }
    date.day = static_cast<uint8_t>(anchor);
    SetMonth(date, date.month + (backward ? -months : months));
  }
  if (ValidMonth(date)) ClampDay(date);
}

void AddPeriods(const CalDate& start, CalDate& result, int frequency, int n) {
  result = start;
  if (!ValidMonth(start) || frequency <= 0) {
    result.month = kMonthInvalid;
    return;
  }
  const bool monthly = frequency == 24 || (frequency <= 12 && 12 % frequency == 0);
  if (!monthly) {
    AddDays(result, n * (365 / frequency));
    return;
  }
  // Floor division: whole years first, then the remaining periods stepped forward.
  int q = n / frequency;
  if (n % frequency != 0 && n < 0) --q;
  const int r = n - q * frequency;
  const int year = start.year + q;
  if (year < 0 || year > 255) {
    result.month = kMonthInvalid;
    return;
  }
  result.year = static_cast<uint8_t>(year);
  if (r == 0) {
    ClampDay(result);
    return;
  }
  if (frequency != 24) {
    // Whole-month periods: the r steps are r times the period's months, less than a year,
    // and each lands on the anchor day lowered to its month's length.
    result.day = start.day;
    SetMonth(result, result.month + r * MonthsPerPeriod(frequency));
    if (ValidMonth(result)) ClampDay(result);
    return;
  }
  for (int i = 0; i < r && ValidMonth(result); ++i) StepDate(result, frequency, start.day, false);
}

void SnapToSchedule(const CalDate& first, CalDate& target, int frequency, SnapMode mode) {
  if (!ValidMonth(first) || !ValidMonth(target) || frequency <= 0) {
    target.month = kMonthInvalid;
    return;
  }
  if (DayStepped(frequency))
    SnapDayStepped(first, target, frequency, mode);
  else if (frequency == 24)
    SnapTwiceMonthly(first, target, mode);
  else
    SnapMonthly(first, target, frequency, mode);
}

int16_t CountPayments(const CalDate& first, CalDate& last, int frequency, SnapMode mode) {
  if (IsOpenDate(last)) return kOpenEndedCount;
  if (!ValidMonth(first) || !ValidMonth(last) || frequency <= 0) {
    last.month = kMonthInvalid;
    return 0;
  }
  int count = 0;
  if (frequency == 24) {
    count = SnapTwiceMonthly(first, last, mode);
  } else {
    SnapToSchedule(first, last, frequency, mode);
    if (!ValidMonth(last)) return 0;
    if (DayStepped(frequency))
      count = (Julian(last) - Julian(first)) / (364 / frequency);
    else
      count = ((last.year - first.year) * 12 + last.month - first.month) /
              MonthsPerPeriod(frequency);
  }
  if (!ValidMonth(last)) return 0;
  return static_cast<int16_t>(count + 1);
}

}  // namespace kvx
