// The chart of a table over time: the series its columns give (a balance as it stands,
// principal and interest as running sums), by payment date, with the marked dates (rate
// changes, balloons). One drawing serves every back end: the PDF report's last page, an
// SVG file of the chart alone; each back end only has to draw lines and words.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_report.h"

namespace kvx {

struct ChartSeries {
  std::string label;
  std::vector<double> values;  // one a point
};

struct ChartData {
  std::vector<int32_t> days;  // the day number of each point
  std::vector<ChartSeries> series;
  std::vector<TableMark> marks;
  std::string title;
  bool Empty() const { return days.empty() || series.empty(); }
};

// The points are the detail rows with a date; subtotals, totals and notes are left out.
ChartData ChartDataOf(const TableReport& report);

struct ChartPoint {
  double x = 0, y = 0;
};

struct ChartColour {
  uint8_t r = 0, g = 0, b = 0;
};

enum class TextAnchor : uint8_t { kStart, kMiddle, kEnd };

// What a back end draws, in points with y growing downwards.
class ChartCanvas {
 public:
  virtual ~ChartCanvas() = default;
  virtual void Polyline(const std::vector<ChartPoint>& points, ChartColour colour, double width) = 0;
  virtual void Line(ChartPoint a, ChartPoint b, ChartColour colour, double width, bool dashed) = 0;
  virtual void Text(ChartPoint at, std::string_view text, double size, TextAnchor anchor, bool bold,
                    ChartColour colour) = 0;
};

// The chart in the box at (left, top) of the given size: title, axes with their labels and
// ticks, one polyline a series, the marks, the legend.
void DrawChart(const ChartData& chart, ChartCanvas& canvas, double left, double top, double width, double height);

// The width of a text in the sans-serif face the reports use (its standard metrics).
double TextWidth(std::string_view text, double size, bool bold);

}  // namespace kvx
