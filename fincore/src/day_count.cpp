#include "fincore/day_count.h"

#include <algorithm>
#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/safe_math.h"

namespace kvx {

namespace {

// 30-day months: a 31st at the start counts as the 30th, a 31st at the end counts as the
// 30th when the start was the 30th, and a start on the 28th or 29th of February counts as
// the 30th (also on 28 February of a leap year).
double Fraction360(const CalDate& a, const CalDate& b) {
  if (CompareDates(b, a) > 0) return -Fraction360(b, a);
  double t = (a.year - b.year) + (a.month - b.month) / 12.0 + (a.day - b.day) / 360.0;
  if (b.day == 31 && a.day < 31)
    t += 1.0 / 360.0;
  else if (b.day == 30 && a.day == 31)
    t -= 1.0 / 360.0;
  else if (b.month == 2 && b.day > 27)
    t -= (30 - b.day) / 360.0;
  return t;
}

// Actual/actual by calendar year: each part-year over the length of its own year.
double FractionActualActual(const CalDate& a, const CalDate& b) {
  if (CompareDates(b, a) > 0) return -FractionActualActual(b, a);
  const double lengthB = IsLeapYear(b.year) ? 366.0 : 365.0;
  if (a.year == b.year) return (Julian(a) - Julian(b)) / lengthB;
  const double lengthA = IsLeapYear(a.year) ? 366.0 : 365.0;
  const CalDate endOfB{31, 12, b.year};
  const CalDate startOfA{1, 1, a.year};
  return (a.year - b.year - 1) + (Julian(endOfB) - Julian(b)) / lengthB + 1.0 / lengthB +
         (Julian(a) - Julian(startOfA)) / lengthA;
}

}  // namespace

double YearFraction(const CalDate& a, const CalDate& b, const Conventions& c) {
  if (c.basis == DayBasis::k360) return Fraction360(a, b);
  if (c.basis == DayBasis::k365_360 || ContinuousTimeScreen(c.screen))
    return (Julian(a) - Julian(b)) * c.yearsPerDay;
  return FractionActualActual(a, b);
}

void AddYears(CalDate& date, double years, const Conventions& c) {
  if (!(std::fabs(years) <= 128)) {
    ReportTimeTooLong();
    return;
  }
  if (!ValidMonth(date)) {
    date.month = kMonthInvalid;
    return;
  }
  if (c.basis != DayBasis::k360) {
    AddDays(date, static_cast<int32_t>(RoundWhole(years * c.daysPerYear)));
    return;
  }
  const double whole = std::floor(years);
  const double f = years - whole;
  const int months = static_cast<int>(f * 12);
  const int days = static_cast<int>(RoundWhole((f - months / 12.0) * 360));
  int month = date.month + months;
  int year = date.year + static_cast<int>(whole);
  // A 31st counts as the 30th when days are added, as in the day count; with no days to
  // add the day stays, so that adding whole months or nothing never moves the day.
  int day = date.day;
  if (days > 0) {
    day = std::min(day, 30) + days;
    if (day > 30) day -= 30, ++month;
  }
  while (month > 12) month -= 12, ++year;
  while (month < 1) month += 12, --year;
  // A year outside 1900..2155 cannot be held by the date.
  if (year < 0 || year > 255) {
    date.month = kMonthInvalid;
    return;
  }
  date = CalDate{static_cast<uint8_t>(day), static_cast<uint8_t>(month),
                 static_cast<uint8_t>(year)};
  ClampDay(date);
}

int32_t BasisDaySerial(const CalDate& date, const Conventions& c) {
  if (c.basis == DayBasis::k360) return date.year * 360 + date.month * 30 + date.day;
  return Julian(date);
}

}  // namespace kvx
