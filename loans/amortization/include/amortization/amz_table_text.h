// The amortization table as lines of text, for the screen window, the printer and the
// word-processor file: the heading box, the rows in the layout of the loan (the level
// loan's numbered rows, or the extended options' rows with the amount paid), the
// subtotals, the rate-change notes and the totals. Texts are CP437, 80 columns at most.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "amortization/amz_table_rows.h"

namespace kvx {

inline constexpr std::string_view kRule78Title = "Rule of 78 Amortization";
inline constexpr std::string_view kFinalPaymentLabel = "Final payment amount: ";
inline constexpr std::string_view kTableEndPrompt = "Any key to return (<Ctrl-O>\xF9Output)...";
// Total payments above this take the short labels with wider numbers.
inline constexpr double kLongTotals = 99999999.99;

// The top border, the two heading rows and the bottom border.
std::vector<std::string> AmzTableHeading(const AmzTable& table);

// The text lines of one table line: a subtotal comes after a line of dashes.
std::vector<std::string> AmzTableLineText(const AmzTableLine& line, bool extended, bool commas);

// The four line characters of a note's arrow, or dashes where no box characters can go.
std::string AmzNoteText(const AmzRateNote& note, bool commas, bool boxCharacters = true);

// The end of the table: dashes, the totals and, when the level loan's last payment
// differs, "Final payment amount: ".
std::vector<std::string> AmzTableEndText(const AmzTable& table, bool commas);

}  // namespace kvx
