// The text forms of a date: the 8-character cell form "mm/dd/yy" with two-digit years read
// against the century-dividing year, the month names, and the long form "Jan  5, 2004".
#pragma once
#include <string>
#include <string_view>

#include "fincore/caldate.h"

namespace kvx {

// The text of the open end of a series.
inline constexpr std::string_view kOpenDateText = "  ....  ";

// Month right-aligned in two, separator, day right-aligned in two, separator, two-digit
// year: " 1/ 5/26". The open date gives "  ....  ", a date without a valid month 8 blanks.
std::string DateText(const CalDate& date, char separator = '/');

// Reads the cell form: month, day and year fields split by any non-digit, only the first 8
// characters counting; two-digit years below centuryYear mean 20xx. Any text holding "..."
// gives the open date. On failure the month becomes 157 and the result is false.
bool ParseDate(std::string_view text, CalDate& date, int centuryYear);

// "Jan".."Dec" for 1..12, empty otherwise.
std::string_view MonthAbbreviation(int month);
// "January".."December" for 1..12; 0 gives "December" so that the month before January
// needs no wrap. Empty otherwise.
std::string_view MonthName(int month);

// The 12-character long form: "Jan  5, 2004".
std::string LongDateText(const CalDate& date);

}  // namespace kvx
