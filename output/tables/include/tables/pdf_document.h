// A small PDF writer: pages of text in the standard sans-serif base fonts (plain, bold,
// oblique: every reader has them, nothing is embedded), lines and polylines in colour.
// A page is drawn in points from its top-left corner, y growing downwards, and is a chart
// canvas as well, so the chart draws on it directly.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_chart.h"

namespace kvx {

struct PaperSize {
  double width = 595.28;  // A4 in points
  double height = 841.89;
};
inline constexpr PaperSize kA4Paper{595.28, 841.89};
inline constexpr PaperSize kLetterPaper{612, 792};

// The paper of the user's locale (LC_PAPER, then LC_ALL and LANG): US Letter in the
// countries that use it, A4 elsewhere and when nothing says.
PaperSize PaperOfLocale();
// The same from a locale name such as "en_US.UTF-8".
PaperSize PaperOfLocaleName(std::string_view name);

enum class PdfFont : uint8_t { kPlain, kBold, kOblique };

class PdfPage : public ChartCanvas {
 public:
  explicit PdfPage(PaperSize paper) : paper_(paper) {}

  void Write(ChartPoint at, std::string_view text, double size, PdfFont font, TextAnchor anchor,
             ChartColour colour = {});
  void Polyline(const std::vector<ChartPoint>& points, ChartColour colour, double width) override;
  void Line(ChartPoint a, ChartPoint b, ChartColour colour, double width, bool dashed) override;
  void Text(ChartPoint at, std::string_view text, double size, TextAnchor anchor, bool bold,
            ChartColour colour) override {
    Write(at, text, size, bold ? PdfFont::kBold : PdfFont::kPlain, anchor, colour);
  }

  const std::string& Content() const { return content_; }

 private:
  double Y(double y) const { return paper_.height - y; }
  PaperSize paper_;
  std::string content_;
};

// The document's bytes; `title` goes into its information dictionary.
std::string PdfDocumentBytes(const std::vector<PdfPage>& pages, PaperSize paper, std::string_view title);

// A text as a PDF string literal's inner bytes: parentheses and backslashes escaped,
// code page 437 characters as their ASCII look-alikes.
std::string PdfStringText(std::string_view text);

}  // namespace kvx
