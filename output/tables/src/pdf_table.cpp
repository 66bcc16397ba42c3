/*
 * Lays tables out as PDF pages. For each table it first measures the columns, which settles the
 * type size, then moves a height down from the top margin as it writes title, terms, headings and
 * rows, opening a page when the next row would not fit. A chart page follows when there is
 * something to chart. The footers go on after all tables are laid out, because they hold the total
 * number of pages.
 */
#include "tables/pdf_table.h"

#include <algorithm>
#include <cstdio>

#include "text/number_format.h"

namespace kvx {

namespace {

constexpr double kMargin = 42;
constexpr double kTitleSize = 15;
constexpr double kTermSize = 9;
constexpr double kRowSize = 8.5;
constexpr double kFootSize = 8;
constexpr double kColumnGap = 10;
constexpr double kChartHeight = 420;
constexpr ChartColour kInk{0x10, 0x10, 0x10};
constexpr ChartColour kRule{0x70, 0x70, 0x70};
constexpr ChartColour kNoteInk{0x50, 0x50, 0x50};

// For blanks alone the first erase takes everything, and npos + 1 then wraps to 0, which is a
// valid start in the empty string.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// These kinds hang from the column's right edge, so that their digits line up.
bool RightAligned(TableValueKind k) { return k == TableValueKind::kAmount || k == TableValueKind::kRate || k == TableValueKind::kCount; }

// Lays out one table for a single call of Pages, which moves the page list out. Widths must run
// first, since headings and rows read the column edges and the size it sets. `y_` is the height
// reached on the current page, and each piece adds its own height before writing. The report is
// held by reference and must outlive the object.
class Layout {
 public:
  Layout(const TableReport& report, PaperSize paper) : report_(report), paper_(paper) {}

  // The report's pages, without their page numbers.
  std::vector<PdfPage> Pages() {
    Widths();
    NewPage(true);
    for (const TableRow& row : report_.rows) Row(row);
    if (report_.stopped) {
      Room(2);
      y_ += rowHeight_;
      Page().Write({kMargin, y_}, "The table was stopped before its end: these are the rows written so far.", size_,
                   PdfFont::kOblique, TextAnchor::kStart, kNoteInk);
    }
    ChartPage();
    return std::move(pages_);
  }

 private:
  PdfPage& Page() { return pages_.back(); }
  // The limit lies 42 + 8 + 6 = 56 points above the paper's edge; the footer's baseline is 21
  // above it.
  double Bottom() const { return paper_.height - kMargin - kFootSize - 6; }

  // Each column as wide as its widest text; a table too wide for the page is set smaller.
  void Widths() {
    const std::size_t n = report_.columns.size();
    std::vector<double> units(n, 0);
    for (std::size_t c = 0; c < n; ++c) units[c] = TextWidth(report_.columns[c].name, 1, true);
    for (const TableRow& row : report_.rows) {
      // Notes run across the columns and must not widen the first one.
      if (row.kind == TableRowKind::kNote) continue;
      for (std::size_t c = 0; c < row.cells.size() && c < n; ++c)
        units[c] = std::max(units[c], TextWidth(ShownValueText(row.cells[c]), 1, row.kind != TableRowKind::kDetail));
    }
    double total = 0;
    for (double u : units) total += u;
    const double room = paper_.width - 2 * kMargin - kColumnGap * static_cast<double>(n > 0 ? n - 1 : 0);
    // The widths were measured at size 1, so they scale by multiplication: 80 units in 500 points
    // of room give 500 / 80 = 6.25, while for 50 units the 10 that would fit is held to 8.5.
    size_ = total > 0 ? std::min(kRowSize, room / total) : kRowSize;
    rowHeight_ = size_ * 1.35;
    double x = kMargin;
    for (std::size_t c = 0; c < n; ++c) {
      left_.push_back(x);
      x += units[c] * size_;
      right_.push_back(x);
      x += kColumnGap;
    }
    tableRight_ = n > 0 ? right_.back() : paper_.width - kMargin;
  }

  void NewPage(bool first) {
    pages_.emplace_back(paper_);
    y_ = kMargin;
    if (first) TitleBlock();
    Heading();
  }

  void TitleBlock() {
    y_ += kTitleSize;
    Page().Write({kMargin, y_}, report_.title, kTitleSize, PdfFont::kBold, TextAnchor::kStart, kInk);
    if (!report_.dateText.empty())
      Page().Write({paper_.width - kMargin, y_}, report_.dateText, kTermSize, PdfFont::kPlain, TextAnchor::kEnd, kInk);
    y_ += 8;
    // The terms in two columns of name and value.
    double nameWidth = 0;
    for (const TableTerm& t : report_.terms) nameWidth = std::max(nameWidth, TextWidth(t.name, kTermSize, false));
    const double half = (paper_.width - 2 * kMargin) / 2;
    // Rounded up, so the left column takes the odd term: five terms give 3 rows, terms 0 to 2 at
    // the left, 3 and 4 at the right.
    const std::size_t rows = (report_.terms.size() + 1) / 2;
    for (std::size_t i = 0; i < report_.terms.size(); ++i) {
      const TableTerm& t = report_.terms[i];
      const double x = kMargin + (i < rows ? 0 : half);
      const double y = y_ + kTermSize * 1.5 * static_cast<double>((i % rows) + 1);
      Page().Write({x, y}, t.name, kTermSize, PdfFont::kPlain, TextAnchor::kStart, kNoteInk);
      Page().Write({x + nameWidth + 8, y}, ShownValueText(t.value), kTermSize, PdfFont::kBold, TextAnchor::kStart, kInk);
    }
    y_ += kTermSize * 1.5 * static_cast<double>(rows) + 16;
  }

  void Heading() {
    y_ += rowHeight_;
    for (std::size_t c = 0; c < report_.columns.size(); ++c) {
      const TableColumn& col = report_.columns[c];
      const bool right = RightAligned(col.kind);
      Page().Write({right ? right_[c] : left_[c], y_}, col.name, size_, PdfFont::kBold,
                   right ? TextAnchor::kEnd : TextAnchor::kStart, kInk);
    }
    y_ += 4;
    Page().Line({kMargin, y_}, {tableRight_, y_}, kInk, 0.8, false);
    y_ += 1;
  }

  // A new page (with the headings again) when fewer than `rows` rows fit.
  void Room(int rows) {
    // After a new page Page() refers to that page and `y_` stands below its headings; the room is
    // not tested a second time.
    if (y_ + rowHeight_ * rows > Bottom()) NewPage(false);
  }

  void Row(const TableRow& row) {
    if (row.kind == TableRowKind::kNote) {
      Room(1);
      y_ += rowHeight_;
      if (!row.cells.empty())
        Page().Write({kMargin + 12, y_}, PlainNote(row.cells[0]), size_, PdfFont::kOblique, TextAnchor::kStart, kNoteInk);
      return;
    }
    const bool bold = row.kind != TableRowKind::kDetail;
    // The page must be settled before the rule is drawn, or the rule and its row could land on
    // different pages.
    Room(1);
    if (bold) {
      y_ += 3;
      Page().Line({kMargin, y_}, {tableRight_, y_}, kRule, 0.5, false);
    }
    y_ += rowHeight_;
    for (std::size_t c = 0; c < row.cells.size() && c < report_.columns.size(); ++c) {
      const TableValue& v = row.cells[c];
      const bool right = RightAligned(v.kind);
      Page().Write({right ? right_[c] : left_[c], y_}, ShownValueText(v), size_, bold ? PdfFont::kBold : PdfFont::kPlain,
                   right ? TextAnchor::kEnd : TextAnchor::kStart, kInk);
    }
  }

  static std::string PlainNote(const TableValue& v) { return Trimmed(v.text); }

  void ChartPage() {
    const ChartData chart = ChartDataOf(report_);
    if (chart.Empty()) return;
    pages_.emplace_back(paper_);
    DrawChart(chart, Page(), kMargin, kMargin, paper_.width - 2 * kMargin, std::min(kChartHeight, paper_.height - 3 * kMargin));
  }

  const TableReport& report_;
  PaperSize paper_;
  std::vector<PdfPage> pages_;
  std::vector<double> left_, right_;
  double tableRight_ = 0;
  double size_ = kRowSize;
  double rowHeight_ = kRowSize * 1.35;
  double y_ = 0;
};

}  // namespace

std::string ShownValueText(const TableValue& v) {
  switch (v.kind) {
    case TableValueKind::kEmpty: return {};
    case TableValueKind::kText: return Trimmed(v.text);
    case TableValueKind::kDate: {
      char text[16];
      // The year is kept as an offset from 1900: 124 prints as 2024.
      std::snprintf(text, sizeof text, "%02d/%02d/%04d", v.date.month, v.date.day, v.date.year + 1900);
      return text;
    }
    case TableValueKind::kAmount: return Trimmed(FormatCurrency(v.number, 20, true));
    // Rates are held as fractions: 0.065 is passed on as 6.5.
    case TableValueKind::kRate: return Trimmed(FormatPercent(v.number * 100.0, 9)) + "%";
    case TableValueKind::kCount: return PlainValueText(v);
  }
  return {};
}

std::string PdfTableBytes(const TableReport& report, PaperSize paper) { return PdfTablesBytes({report}, paper); }

std::string PdfTablesBytes(const std::vector<TableReport>& reports, PaperSize paper) {
  std::vector<PdfPage> pages;
  std::vector<const TableReport*> owner;
  for (const TableReport& r : reports)
    for (PdfPage& p : Layout(r, paper).Pages()) {
      // The list Pages returned is an object of its own, so it lives through the loop although the
      // Layout that built it is already gone.
      pages.push_back(std::move(p));
      // Points into `reports`, which stays unchanged here, to give each page the title for its
      // footer.
      owner.push_back(&r);
    }
  // The page numbers go on last, when the count is known.
  const std::string count = std::to_string(pages.size());
  const double foot = paper.height - kMargin / 2;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i].Write({kMargin, foot}, owner[i]->title, kFootSize, PdfFont::kPlain, TextAnchor::kStart, kRule);
    // The numbers run on through all tables: tables of 3 and 2 pages end with "Page 5 of 5".
    pages[i].Write({paper.width - kMargin, foot}, "Page " + std::to_string(i + 1) + " of " + count, kFootSize,
                   PdfFont::kPlain, TextAnchor::kEnd, kRule);
  }
  return PdfDocumentBytes(pages, paper, reports.empty() ? std::string() : reports.front().title);
}

}  // namespace kvx
