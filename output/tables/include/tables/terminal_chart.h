// The balance of a table over time drawn in the screen's cells, for the table viewer's G:
// one column of blocks a step of time, half-row steps in height, the amounts at the left
// and the years (or months) below, the marked dates flagged above. The block characters
// become their ASCII look-alikes on a terminal without UTF-8, as every glyph does.
#pragma once
#include <string>
#include <vector>

#include "tables/table_report.h"

namespace kvx {

inline constexpr std::string_view kChartKeyText = " Any key returns to the table ";
inline constexpr std::string_view kNoChartText = "This table has no dated balance to chart.";

// The 25 rows of the chart as text (code page 437), for the screen and for tests.
std::vector<std::string> TerminalChartRows(const TableReport& report);

// Shows the chart over the whole screen, waits for a key and puts the screen back.
void ShowTerminalChart(const TableReport& report);

}  // namespace kvx
