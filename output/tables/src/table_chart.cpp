/*
 * Reduces a table to dated series and draws them as a line chart on any canvas. ChartDataOf takes
 * dates and amounts from the detail rows. DrawChart picks round steps for the amounts, fixes the
 * plot area from the width of their labels, and draws grid, axes, marks, series and legend in that
 * order. Text is measured from the fixed tables here, so the layout needs no font. The caller
 * gives the rectangle, with heights growing downwards.
 */
#include "tables/table_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "text/number_format.h"

namespace kvx {

namespace {

// Advance widths of the printable ASCII characters (32..126) in thousandths of the size,
// plain and bold: the standard metrics of the sans-serif face of the PDF base fonts.
constexpr uint16_t kPlainWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
// Indexed like the plain table, by character code less 32, so both need all 95 entries in that
// order.
constexpr uint16_t kBoldWidths[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

constexpr ChartColour kInk{0x20, 0x20, 0x20};
constexpr ChartColour kGrid{0xD8, 0xD8, 0xD8};
constexpr ChartColour kMarkColour{0xA0, 0x40, 0x00};
// The series in the order of their columns.
constexpr ChartColour kSeriesColours[] = {{0x1F, 0x4E, 0x9A}, {0x2E, 0x8B, 0x3E}, {0xC0, 0x39, 0x2B}, {0x7B, 0x3F, 0x9E}};

constexpr double kTitleSize = 12;
constexpr double kLabelSize = 8;

// A step of 1, 2 or 5 times a power of ten that cuts 0..top into at most `most` parts.
double NiceStep(double top, int most) {
  if (top <= 0) return 1;
  // For 250,000 in at most 6 parts, raw is about 41,667 and the power 10,000. The factors 1 and 2
  // fall short, so the step is 50,000, which makes five parts.
  const double raw = top / most;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * power >= raw) return f * power;
  return 10 * power;
}

std::string AxisAmount(double v) {
  std::string s = FormatCurrency(v, 20, true);
  s.erase(0, s.find_first_not_of(' '));
  // Whole steps need no cents.
  if (s.size() > 3 && s.compare(s.size() - 3, 3, ".00") == 0) s.resize(s.size() - 3);
  return s;
}

struct DateTick {
  int32_t day;
  std::string label;
};

// Ticks on the first of a month: every year, or every few years, for a long table; every
// few months for a short one.
std::vector<DateTick> DateTicks(int32_t first, int32_t last) {
  std::vector<DateTick> ticks;
  CalDate a, b;
  FromJulian(first, a);
  FromJulian(last, b);
  const int months = (b.year - a.year) * 12 + (b.month - a.month);
  if (months >= 30) {
    // Years are chosen by their number, not counted from the start: 360 months are 30 years, the
    // step is 5, and labels fall on 2025, 2030 and so on.
    const int years = months / 12;
    const int step = years <= 10 ? 1 : years <= 20 ? 2 : years <= 50 ? 5 : 10;
    for (int y = a.year + 1; y <= b.year; ++y) {
      if ((y + 1900) % step != 0) continue;
      const int32_t d = Julian(CalDate{1, 1, static_cast<uint8_t>(y)});
      if (d >= first && d <= last) ticks.push_back({d, std::to_string(y + 1900)});
    }
  } else {
    const int step = months <= 12 ? 1 : months <= 24 ? 3 : 6;
    int y = a.year, m = a.month;
    // One month past the end is tried too; the range test drops what lies outside the dates.
    for (int k = 0; k <= months + 1; ++k) {
      const int32_t d = Julian(CalDate{1, static_cast<uint8_t>(m), static_cast<uint8_t>(y)});
      // Counted from January: a step of 3 marks January, April, July and October.
      if (d >= first && d <= last && (m - 1) % step == 0) {
        char label[16];
        std::snprintf(label, sizeof label, "%s %02d", std::string(MonthAbbreviation(m)).c_str(), (y + 1900) % 100);
        ticks.push_back({d, label});
      }
      if (++m > 12) {
        m = 1;
        // The year has to fit the uint8_t it is cast to, whose highest value is 255.
        if (++y > 255) break;
      }
    }
  }
  return ticks;
}

}  // namespace

double TextWidth(std::string_view text, double size, bool bold) {
  const uint16_t* widths = bold ? kBoldWidths : kPlainWidths;
  double units = 0;
  // Characters outside 32 to 126 count as 556: one of them at size 9 takes 556 * 9 / 1000 = 5.004.
  for (unsigned char c : text) units += (c >= 32 && c <= 126) ? widths[c - 32] : 556;
  return units * size / 1000.0;
}

ChartData ChartDataOf(const TableReport& report) {
  ChartData chart;
  chart.title = report.title;
  const int dateColumn = report.DateColumn();
  if (dateColumn < 0) return chart;
  // Entry k here belongs with entry k of the series and of `sums`.
  std::vector<std::size_t> columns;
  for (std::size_t c = 0; c < report.columns.size(); ++c)
    if (report.columns[c].chart != ChartUse::kNone) {
      columns.push_back(c);
      chart.series.push_back({report.columns[c].chartLabel, {}});
    }
  std::vector<double> sums(columns.size(), 0.0);
  for (const TableRow& row : report.rows) {
    // Subtotals and totals would count the same amounts again in a running sum.
    if (row.kind != TableRowKind::kDetail) continue;
    if (static_cast<std::size_t>(dateColumn) >= row.cells.size()) continue;
    const TableValue& d = row.cells[static_cast<std::size_t>(dateColumn)];
    if (d.kind != TableValueKind::kDate) continue;
    // Each row accepted adds one day and one value to each series, so the lists stay equally long.
    // A missing cell, or one that holds no amount, counts as 0.
    chart.days.push_back(Julian(d.date));
    for (std::size_t k = 0; k < columns.size(); ++k) {
      const std::size_t c = columns[k];
      const double v = c < row.cells.size() && row.cells[c].kind == TableValueKind::kAmount ? row.cells[c].number : 0;
      if (report.columns[c].chart == ChartUse::kRunningSum) {
        sums[k] += v;
        chart.series[k].values.push_back(sums[k]);
      } else {
        chart.series[k].values.push_back(v);
      }
    }
  }
  chart.marks = report.marks;
  return chart;
}

void DrawChart(const ChartData& chart, ChartCanvas& canvas, double left, double top, double width, double height) {
  canvas.Text({left + width / 2, top + kTitleSize}, chart.title, kTitleSize, TextAnchor::kMiddle, true, kInk);
  if (chart.Empty()) {
    canvas.Text({left + width / 2, top + height / 2}, "No dated rows to chart", kLabelSize + 2, TextAnchor::kMiddle,
                false, kInk);
    return;
  }
  // Starting both from zero keeps the zero line on the axis even when all amounts lie far above
  // it.
  double most = 0, least = 0;
  for (const ChartSeries& s : chart.series)
    for (double v : s.values) {
      most = std::max(most, v);
      least = std::min(least, v);
    }
  const double step = NiceStep(std::max(most - least, 1.0), 6);
  // Both ends are rounded outwards to whole steps: for amounts from -10,000 to 230,000 the step is
  // 50,000 and the axis runs from -50,000 to 250,000.
  const double yTop = std::ceil(most / step) * step;
  const double yBottom = std::floor(least / step) * step;

  // The plot area leaves room for the amounts at the left, the dates and the legend below.
  double amountRoom = 0;
  // Half a step of slack keeps rounding in the repeated additions from losing the top line. The
  // drawing loop below has the same limit, so the labels measured here are the ones drawn.
  for (double v = yBottom; v <= yTop + step / 2; v += step)
    amountRoom = std::max(amountRoom, TextWidth(AxisAmount(v), kLabelSize, false));
  const double plotLeft = left + amountRoom + 22;
  const double plotRight = left + width - 10;
  const double plotTop = top + kTitleSize + 26;
  const double plotBottom = top + height - 52;
  const int32_t first = chart.days.front();
  // The first and last entries are taken as the earliest and latest dates, so the rows must come
  // in date order. A table with a single date gets a span of one day, which keeps X from dividing
  // by zero.
  const int32_t last = std::max(chart.days.back(), first + 1);
  const auto X = [&](int32_t day) {
    return plotLeft + (plotRight - plotLeft) * static_cast<double>(day - first) / static_cast<double>(last - first);
  };
  const auto Y = [&](double v) { return plotBottom - (plotBottom - plotTop) * (v - yBottom) / (yTop - yBottom); };

  for (double v = yBottom; v <= yTop + step / 2; v += step) {
    const double y = Y(v);
    canvas.Line({plotLeft, y}, {plotRight, y}, kGrid, 0.5, false);
    canvas.Text({plotLeft - 4, y + kLabelSize / 3}, AxisAmount(v), kLabelSize, TextAnchor::kEnd, false, kInk);
  }
  for (const DateTick& t : DateTicks(first, last)) {
    const double x = X(t.day);
    canvas.Line({x, plotBottom}, {x, plotBottom + 3}, kInk, 0.5, false);
    canvas.Text({x, plotBottom + 4 + kLabelSize}, t.label, kLabelSize, TextAnchor::kMiddle, false, kInk);
  }
  canvas.Line({plotLeft, plotTop}, {plotLeft, plotBottom}, kInk, 0.8, false);
  canvas.Line({plotLeft, plotBottom}, {plotRight, plotBottom}, kInk, 0.8, false);
  canvas.Text({(plotLeft + plotRight) / 2, plotBottom + 8 + 2 * kLabelSize}, "Payment date", kLabelSize + 1,
              TextAnchor::kMiddle, true, kInk);
  canvas.Text({left, plotTop - 10}, "Amount", kLabelSize + 1, TextAnchor::kStart, true, kInk);

  // Marks first, so the series are drawn over them; their words take turns on three rows
  // so that close dates stay readable.
  int markRow = 0;
  for (const TableMark& m : chart.marks) {
    const int32_t d = Julian(m.date);
    // A mark outside the dates is not drawn and takes no turn in the three rows.
    if (d < first || d > last) continue;
    const double x = X(d);
    canvas.Line({x, plotTop}, {x, plotBottom}, kMarkColour, 0.7, true);
    const std::string label = m.label + " " + DateText(m.date);
    // A label that would run past the right edge is set to the left of its line instead.
    const bool right = x + TextWidth(label, kLabelSize - 1, false) + 2 <= plotRight;
    canvas.Text({right ? x + 2 : x - 2, plotTop + kLabelSize + markRow * (kLabelSize + 1)}, label, kLabelSize - 1,
                right ? TextAnchor::kStart : TextAnchor::kEnd, false, kMarkColour);
    markRow = (markRow + 1) % 3;
  }

  for (std::size_t k = 0; k < chart.series.size(); ++k) {
    const ChartSeries& s = chart.series[k];
    std::vector<ChartPoint> points;
    points.reserve(s.values.size());
    for (std::size_t i = 0; i < s.values.size() && i < chart.days.size(); ++i)
      points.push_back({X(chart.days[i]), Y(s.values[i])});
    // The colours repeat after the fourth series; the legend takes the same remainder, so the two
    // agree.
    canvas.Polyline(points, kSeriesColours[k % std::size(kSeriesColours)], 1.6);
  }

  // The legend, centred under the dates.
  double legendWidth = 0;
  // Each entry takes 24 for its line and gap, then its label, then 16; the loop below has to
  // advance by the same sum. A single label 60 wide makes 100, so in a width of 680 it starts 290
  // from the left.
  for (const ChartSeries& s : chart.series) legendWidth += 24 + TextWidth(s.label, kLabelSize + 1, false) + 16;
  double x = left + (width - legendWidth) / 2;
  const double y = top + height - 8;
  for (std::size_t k = 0; k < chart.series.size(); ++k) {
    const ChartColour c = kSeriesColours[k % std::size(kSeriesColours)];
    canvas.Line({x, y - 3}, {x + 18, y - 3}, c, 2.5, false);
    canvas.Text({x + 24, y}, chart.series[k].label, kLabelSize + 1, TextAnchor::kStart, false, kInk);
    x += 24 + TextWidth(chart.series[k].label, kLabelSize + 1, false) + 16;
  }
}

}  // namespace kvx
