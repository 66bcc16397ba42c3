// Today's date, read once: from KALVIX_TODAY=YYYY-MM-DD when it is set to a date in range
// (tests pin it), otherwise from the system clock in local time.
#pragma once
#include <cstdint>
#include <string>

#include "fincore/caldate.h"

namespace kvx {

CalDate Today();
int32_t TodayJulian();
// Today in the 12-character long form, "Jan  5, 2004".
std::string TodayText();

// Reads YYYY-MM-DD for a date of 1900..2155; false for anything else.
bool ParseIsoDate(const char* text, CalDate& date);

}  // namespace kvx
