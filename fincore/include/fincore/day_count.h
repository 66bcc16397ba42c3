// Time between dates under the day-count basis, and moving a date by a span of years.
// YearFraction is the one measure of time of the whole system.
#pragma once
#include <cstdint>

#include "fincore/caldate.h"
#include "fincore/conventions.h"

namespace kvx {

// Years from the earlier date b to the later date a (negative when a is before b):
//  360 basis: 30-day months, with the usual end-of-month adjustments;
//  365/360 basis, and 365 on the continuous-time screens: actual days / days per year;
//  365 basis otherwise: actual/actual, each part-year over the length of its own year.
double YearFraction(const CalDate& a, const CalDate& b, const Conventions& conventions);

// Moves a date by a real number of years. More than 128 years reports "Error - time period
// too long." (once per calculation) and leaves the date alone.
void AddYears(CalDate& date, double years, const Conventions& conventions);

// A day serial for differences in days: year*360 + month*30 + day on the 360 basis, else
// the day number.
int32_t BasisDaySerial(const CalDate& date, const Conventions& conventions);

}  // namespace kvx
