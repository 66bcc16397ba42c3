// Reading the text of a life-table file into a LifeTable for a person of a given age.
//
//   file   := header-line* data-line number*
//   header := any line whose first non-blank character is not "-", "." or a digit
//   data   := the first age and the first value; numbers then run as a free stream of
//             (age, value) pairs across line ends, a token that is not a number skipped
//
// The first value fixes the format: below 0.1 mortality rates q, above 1000 numbers living
// l, above 40 and below 100 life expectancies e. Entries below the person's age are read
// and checked but only the last of them is kept, as the start of the interval holding that
// age. Reading stops at the end of the text or when survival reaches 0. The reader never
// indexes past its 151 slots: a table that would need more is refused, as is a table with
// ages out of order or outside 0..200, a rising l or e, a rate outside 0..1 or a rate falling above age 8,
// an e more than a year below the one before or not above 0, and any number that is not
// finite.
#pragma once
#include <string>
#include <string_view>

#include "life/life_table.h"

namespace kvx {

struct LifeTableRead {
  bool ok = false;
  std::string message;  // what the user is shown when not ok
};

// path is only named in the messages. On failure the table is left empty (count 0).
LifeTableRead ReadLifeTable(std::string_view text, double currentAge, std::string_view path,
                            LifeTable& table);

// The format a first value gives (kNone: "Unknown actuarial table format.").
LifeTableFormat FormatOfFirstValue(double value);

inline constexpr std::string_view kUnknownFormatMessage = "Unknown actuarial table format.";
inline constexpr std::string_view kBeyondTableMessage =
    "Error: age is beyond life expectancy table.";

}  // namespace kvx
