// The chart of a table alone, as an SVG document: one polyline a series, one point a dated
// row, the axes, the marks and the legend as lines and text.
#pragma once
#include <string>

#include "tables/table_report.h"

namespace kvx {

std::string SvgChartText(const TableReport& report);

}  // namespace kvx
