// The pop-up calendar: a month in a framed window over whatever screen is shown (inside
// columns 29..51, rows 11..19), with its key help on row 25. The user moves by day, week,
// month and year or types a date, exchanges dates with the clipboard (M, R) and leaves with
// Enter (paste) or Esc; the screen then comes back exactly as it was.
#pragma once
#include <string_view>

#include "fincore/caldate.h"

namespace kvx {

inline constexpr std::string_view kCalendarHelpTopic = "Using the Pop-up Calendar";
inline constexpr std::string_view kCalendarWeekdays = " S  M  T  W  T  F  S ";

// The date shown first (a valid date of 1900 to 2099), changed in place; true when the
// user left with Enter to paste it.
bool RunCalendar(CalDate& date);

// The month of the date with its day highlighted, in the current text window (the
// calendar's working area of 21 columns by 9 rows).
void DrawCalendarMonth(const CalDate& shown);

}  // namespace kvx
