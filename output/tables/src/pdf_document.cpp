/*
 * Builds PDF files directly: pages gather drawing operators as text, and one function wraps the
 * finished pages in numbered objects, a cross-reference table and a trailer. Each drawing method
 * sets the colour, width, dash or font it needs, so no call depends on the one before it. The
 * paper comes from the system locale's measurements, or from the locale's name when those match
 * neither Letter nor A4.
 */
#include "tables/pdf_document.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>

#include "console/cp437.h"

namespace kvx {

namespace {

// Writes at most two decimals: 12.50 becomes 12.5 and 3.00 becomes 3. The point stops the loop, so
// zeros before it stay, and a tiny negative that rounds to -0 is written as 0.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Rgb(ChartColour c, const char* op) {
  return Num(c.r / 255.0) + " " + Num(c.g / 255.0) + " " + Num(c.b / 255.0) + " " + op + "\n";
}

// The order must match PdfFont: Write makes the names F1 to F3 from its number, and the page
// resources tie those names to objects 3 to 5.
constexpr const char* kFontNames[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};

// The territories whose paper is US Letter.
constexpr std::string_view kLetterTerritories[] = {"US", "CA", "MX", "PR", "PH", "CL", "CO", "CR",
                                                   "GT", "NI", "PA", "SV", "VE", "DO", "BZ"};

}  // namespace

// Reads the two letters after the underscore: en_US.UTF-8 gives US and so Letter, while a name
// without an underscore, such as C, gives A4.
PaperSize PaperOfLocaleName(std::string_view name) {
  const std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return kA4Paper;
  const std::string_view territory = name.substr(underscore + 1, 2);
  for (std::string_view t : kLetterTerritories)
    if (territory == t) return kLetterPaper;
  return kA4Paper;
}

PaperSize PaperOfLocale() {
  // The locale's own paper when it is installed, read without touching the program's locale.
  if (locale_t loc = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0))) {
    // For these two items glibc returns the number itself, in millimetres, in place of a text
    // pointer, so the union reads it back as an integer.
    union {
      const char* text;
      unsigned int word;
    } width{}, height{};
    width.text = ::nl_langinfo_l(_NL_PAPER_WIDTH, loc);
    height.text = ::nl_langinfo_l(_NL_PAPER_HEIGHT, loc);
    ::freelocale(loc);
    if (width.word == 216 && height.word == 279) return kLetterPaper;
    if (width.word == 210 && height.word == 297) return kA4Paper;
  }
  // The order in which the C library itself looks; the first variable that is set and not empty
  // decides.
  for (const char* var : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') return PaperOfLocaleName(v);
  }
  return kA4Paper;
}

std::string PdfStringText(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    char ch = c >= 0x80 ? Cp437ToAscii(c) : static_cast<char>(c);
    if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    // Parentheses delimit a PDF string and the backslash escapes, so each of them needs a
    // backslash in front.
    if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

void PdfPage::Write(ChartPoint at, std::string_view text, double size, PdfFont font, TextAnchor anchor,
                    ChartColour colour) {
  if (text.empty()) return;
  double x = at.x;
  const double w = TextWidth(text, size, font == PdfFont::kBold);
  if (anchor == TextAnchor::kMiddle) x -= w / 2;
  if (anchor == TextAnchor::kEnd) x -= w;
  content_ += Rgb(colour, "rg");
  content_ += "BT /F" + std::to_string(static_cast<int>(font) + 1) + " " + Num(size) + " Tf " + Num(x) + " " +
              Num(Y(at.y)) + " Td (" + PdfStringText(text) + ") Tj ET\n";
}

void PdfPage::Polyline(const std::vector<ChartPoint>& points, ChartColour colour, double width) {
  if (points.empty()) return;
  // The empty dash array undoes a dashed Line drawn earlier on the page.
  content_ += Rgb(colour, "RG") + Num(width) + " w 1 j [] 0 d\n";
  for (std::size_t i = 0; i < points.size(); ++i)
    content_ += Num(points[i].x) + " " + Num(Y(points[i].y)) + (i == 0 ? " m\n" : " l\n");
  content_ += "S\n";
}

void PdfPage::Line(ChartPoint a, ChartPoint b, ChartColour colour, double width, bool dashed) {
  content_ += Rgb(colour, "RG") + Num(width) + " w " + (dashed ? "[3 2] 0 d" : "[] 0 d") + "\n" + Num(a.x) + " " +
              Num(Y(a.y)) + " m " + Num(b.x) + " " + Num(Y(b.y)) + " l S\n";
}

std::string PdfDocumentBytes(const std::vector<PdfPage>& pages, PaperSize paper, std::string_view title) {
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  const auto object = [&](const std::string& body) {
    // The offset is taken just before the object is written, and the object's number is its place
    // in this list, so objects must be added in exactly the order the references below assume.
    offsets.push_back(out.size());
    out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  // 1 catalogue, 2 page tree, 3-5 fonts, 6 information, then a page and its content each.
  constexpr int kFirstPage = 7;
  std::string kids;
  for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(kFirstPage + 2 * i) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [ " + kids + "] >>");
  for (const char* f : kFontNames)
    object(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + f + " /Encoding /WinAnsiEncoding >>");
  object("<< /Title (" + PdfStringText(title) + ") /Producer (Kalvix) >>");
  const std::string box = "[0 0 " + Num(paper.width) + " " + Num(paper.height) + "]";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    object("<< /Type /Page /Parent 2 0 R /MediaBox " + box +
           " /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R >> >> /Contents " +
           std::to_string(kFirstPage + 2 * i + 1) + " 0 R >>");
    const std::string& c = pages[i].Content();
    object("<< /Length " + std::to_string(c.size()) + " >>\nstream\n" + c + "endstream");
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char line[24];
    // Each entry has to be exactly 20 bytes, the blank before the line end included, because
    // readers find an object's entry by its position.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace kvx
