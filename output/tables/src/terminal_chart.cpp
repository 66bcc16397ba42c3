/*
 * Renders a report's chart as 25 strings of 80 characters from code page 437 and, where there is a
 * console, shows them until a key is pressed. TerminalChartRows draws into blank rows through Put,
 * whose rows and columns count from 1; a later write replaces an earlier one, so the base line has
 * to be drawn before its ticks. ShowTerminalChart copies the result to the screen, between saving
 * what lay there and restoring it.
 */
#include "tables/terminal_chart.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "tables/table_chart.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"
#include "text/number_format.h"
#include "windows/status_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPlotTop = 3;      // the row of the chart's top
constexpr int kPlotBottom = 21;  // the row of its base
constexpr int kAxisCol = 12;     // the column of the vertical axis
constexpr char kFull = '\xDB';
constexpr char kLowerHalf = '\xDC';
constexpr char kVertical = '\xB3';
constexpr char kHorizontal = '\xC4';
constexpr char kCorner = '\xC0';
constexpr char kTick = '\xC2';
constexpr char kMarkArrow = '\x19';

// Swapping ".00" for three leading blanks keeps the length, so whole amounts stay aligned on the
// right. The last 11 characters are kept, which ends the text just before the axis in column 12.
std::string Amount(double v) {
  std::string s = FormatCurrency(std::round(v), 11, true);
  if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s = std::string(3, ' ') + s.substr(0, s.size() - 3);
  return s.substr(s.size() - std::min<std::size_t>(s.size(), kAxisCol - 1));
}

// Text running past column 80 is cut, but `row` and `col` are not checked: both must be at least 1
// and `row` at most kRows.
void Put(std::vector<std::string>& rows, int row, int col, std::string_view text) {
  std::string& r = rows[static_cast<std::size_t>(row - 1)];
  for (std::size_t i = 0; i < text.size() && col - 1 + static_cast<int>(i) < kCols; ++i)
    r[static_cast<std::size_t>(col - 1) + i] = text[i];
}

// The level series the chart shows: the balance.
const ChartSeries* Balance(const ChartData& chart, const TableReport& report) {
  // Counts the charted columns passed, as kNone columns have no series: a kNone column, another
  // charted one and then the level one give series[1].
  std::size_t k = 0;
  for (const TableColumn& c : report.columns) {
    if (c.chart == ChartUse::kNone) continue;
    if (c.chart == ChartUse::kLevel) return &chart.series[k];
    ++k;
  }
  return chart.series.empty() ? nullptr : &chart.series.front();
}

}  // namespace

std::vector<std::string> TerminalChartRows(const TableReport& report) {
  std::vector<std::string> rows(kRows, std::string(kCols, ' '));
  const ChartData chart = ChartDataOf(report);
  const ChartSeries* series = chart.Empty() ? nullptr : Balance(chart, report);
  if (series == nullptr || series->values.empty()) {
    Put(rows, 12, (kCols - static_cast<int>(kNoChartText.size())) / 2 + 1, kNoChartText);
    return rows;
  }
  const std::string title = series->label + " over time: " + report.title;
  Put(rows, 1, std::max(1, (kCols - static_cast<int>(title.size())) / 2 + 1), title);

  // The floor of 1 keeps the division by `top` defined when every balance is zero.
  const double top = std::max(1.0, *std::max_element(series->values.begin(), series->values.end()));
  const int width = kCols - kAxisCol - 1;  // the columns right of the axis
  // Half cells double the resolution: 19 plot rows give 38 steps.
  const int halves = 2 * (kPlotBottom - kPlotTop + 1);
  const int32_t first = chart.days.front();
  // A chart of a single day still spans one day, so nothing divides by zero.
  const int32_t last = std::max(chart.days.back(), first + 1);
  const auto Column = [&](int32_t day) {
    return kAxisCol + 1 + static_cast<int>(std::lround(static_cast<double>(day - first) * (width - 1) / (last - first)));
  };
  // Each column shows the balance of the last row at or before its time.
  std::size_t i = 0;
  for (int c = 0; c < width; ++c) {
    // The inverse of Column. Both `day` and the days ascend, so `i` only moves forward; of several
    // rows on one day the last is shown.
    const double day = first + static_cast<double>(last - first) * c / (width - 1);
    while (i + 1 < chart.days.size() && chart.days[i + 1] <= day + 0.5) ++i;
    const double v = std::max(0.0, series->values[i]);
    // With v at 0.6 of the top, h is 23: full cells in rows 21 to 11 and a half cell in row 10.
    const int h = static_cast<int>(std::lround(v / top * halves));
    for (int k = 0; k < h / 2; ++k) Put(rows, kPlotBottom - k, kAxisCol + 1 + c, std::string(1, kFull));
    if (h % 2 == 1) Put(rows, kPlotBottom - h / 2, kAxisCol + 1 + c, std::string(1, kLowerHalf));
  }
  for (int r = kPlotTop; r <= kPlotBottom; ++r) Put(rows, r, kAxisCol, std::string(1, kVertical));
  for (int f = 0; f <= 4; ++f) {
    // Integer division puts the five amounts in rows 21, 17, 12, 8 and 3.
    const int r = kPlotBottom - (kPlotBottom - kPlotTop) * f / 4;
    Put(rows, r, 1, Amount(top * f / 4));
  }
  Put(rows, kPlotBottom + 1, kAxisCol, std::string(1, kCorner) + std::string(width, kHorizontal));

  // The years (or months) along the base, where they fit.
  CalDate a, b;
  FromJulian(first, a);
  FromJulian(last, b);
  const bool years = (b.year - a.year) >= 3;
  // The first column a label may use: a year at column 20 sets it to 25, leaving one blank between
  // labels.
  int free = 0;
  for (int y = a.year; y <= b.year; ++y)
    for (int m = 1; m <= 12; ++m) {
      if (years && m != 1) continue;
      const int32_t d = Julian(CalDate{1, static_cast<uint8_t>(m), static_cast<uint8_t>(y)});
      if (d < first || d > last) continue;
      const std::string label = years ? std::to_string(1900 + y) : std::string(MonthAbbreviation(m));
      const int c = Column(d);
      if (c < free || c + static_cast<int>(label.size()) > kCols) continue;
      Put(rows, kPlotBottom + 1, c, std::string(1, kTick));
      Put(rows, kPlotBottom + 2, c, label);
      free = c + static_cast<int>(label.size()) + 1;
    }
  // The marked dates: an arrow over their column and their names below the dates.
  std::string names;
  for (const TableMark& m : chart.marks) {
    const int32_t d = Julian(m.date);
    if (d < first || d > last) continue;
    Put(rows, kPlotTop - 1, Column(d), std::string(1, kMarkArrow));
    if (!names.empty()) names += "   ";
    names += std::string(1, kMarkArrow) + " " + m.label + " " + DateText(m.date);
  }
  if (!names.empty()) Put(rows, kPlotBottom + 3, 2, names.substr(0, kCols - 2));
  return rows;
}

void ShowTerminalChart(const TableReport& report) {
  if (!HasConsole()) return;
  CellBuffer& screen = TheConsole().Buffer();
  const SavedRegion saved = screen.Save(1, 1, kRows, kCols);
  const std::vector<std::string> rows = TerminalChartRows(report);
  // Stops at row 24, leaving the last row out of the copy.
  for (int r = 1; r < kRows; ++r) screen.PutText(r, 1, rows[static_cast<std::size_t>(r - 1)], TextAttr());
  ShowStatus(kChartKeyText);
  TheConsole().Flush();
  NextKeyOrPress();
  screen.Restore(saved);
  TheConsole().Flush();
}

}  // namespace kvx
