/*
 * Draws a table's chart as an SVG document. SvgCanvas turns each drawing call made by DrawChart
 * into one element appended to `out`, so elements stack in the order of the calls. The opening tag
 * and a white background have to be there before the chart is drawn, and the closing tag comes
 * after it.
 */
#include "tables/svg_chart.h"

#include <cstdio>

#include "tables/table_chart.h"
#include "tables/xlsx_table.h"

namespace kvx {

namespace {

constexpr double kWidth = 720;
constexpr double kHeight = 420;

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Colour(ChartColour c) {
  // The sign, six hex digits and the ending zero fill the eight bytes exactly.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

class SvgCanvas : public ChartCanvas {
 public:
  void Polyline(const std::vector<ChartPoint>& points, ChartColour colour, double width) override {
    out += "<polyline fill=\"none\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" + Num(width) +
           "\" stroke-linejoin=\"round\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i > 0) out += ' ';
      out += Num(points[i].x) + "," + Num(points[i].y);
    }
    out += "\"/>\n";
  }
  void Line(ChartPoint a, ChartPoint b, ChartColour colour, double width, bool dashed) override {
    out += "<line x1=\"" + Num(a.x) + "\" y1=\"" + Num(a.y) + "\" x2=\"" + Num(b.x) + "\" y2=\"" + Num(b.y) +
           "\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" + Num(width) + "\"" +
           (dashed ? " stroke-dasharray=\"4 3\"" : "") + "/>\n";
  }
  void Text(ChartPoint at, std::string_view text, double size, TextAnchor anchor, bool bold,
            ChartColour colour) override {
    const char* a = anchor == TextAnchor::kStart ? "start" : anchor == TextAnchor::kMiddle ? "middle" : "end";
    // The words go through XmlText because a label may hold &, < or characters beyond ASCII, which
    // would spoil the markup; the other parts are numbers and fixed words.
    out += "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) + "\" font-size=\"" + Num(size) + "\" text-anchor=\"" + a +
           "\" fill=\"" + Colour(colour) + "\"" + (bold ? " font-weight=\"bold\"" : "") + ">" + XmlText(text) +
           "</text>\n";
  }
  std::string out;
};

}  // namespace

std::string SvgChartText(const TableReport& report) {
  SvgCanvas canvas;
  // The viewBox has the same figures as the size in points, so one chart unit is one point.
  canvas.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               Num(kWidth) + "pt\" height=\"" + Num(kHeight) + "pt\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) +
               "\" font-family=\"Helvetica, Arial, sans-serif\">\n<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
  // Insets of 20 at the sides and 10 above and below leave 680 by 400 for the chart.
  DrawChart(ChartDataOf(report), canvas, 20, 10, kWidth - 40, kHeight - 20);
  canvas.out += "</svg>\n";
  return canvas.out;
}

}  // namespace kvx
