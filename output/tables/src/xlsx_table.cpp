/*
 * Builds an .xlsx workbook in memory, with one sheet for each report. XlsxTablesBytes settles the
 * sheet names, then adds the XML parts to a ZipArchive and returns its bytes. SheetPart lays out a
 * report row by row through SheetXml, which gathers the cell XML and the widest text of each
 * column side by side, because the widths stand before the cells in the part but are known only
 * after them. Sheet numbers count from 1 and tie together the part names, the content types and
 * the relationship ids, so these have to change together.
 */
#include "tables/xlsx_table.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "wk1/wk1_writer.h"
#include "tables/zip_archive.h"

namespace kvx {

namespace {

// The constants and helpers below leave this head out; XlsxTablesBytes puts it before their text,
// while SheetPart adds its own.
constexpr std::string_view kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell formats of styles.xml, by their index there.
enum Style : int {
  kPlain = 0,
  kDateStyle = 1,
  kAmountStyle = 2,
  kRateStyle = 3,
  kCountStyle = 4,
  kBold = 5,  // the bold forms follow in the same order
  kTitle = 10,
  kNoteStyle = 11,
};

// The `xf` entries of cellXfs must stand in the order of Style, since a cell names its format by
// position: entry 7, the bold amount, is kAmountStyle + kBold. A new entry also needs the `count`
// raised. The number format ids 164 and 165 are the two defined at the top; 1 and 4 are built in.
constexpr std::string_view kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"mm/dd/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.0000%\"/></numFmts>"
    "<fonts count=\"4\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"14\"/><name val=\"Calibri\"/></font>"
    "<font><i/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"12\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"4\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
    "<xf numFmtId=\"4\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
    "<xf numFmtId=\"1\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"3\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

constexpr std::string_view kRootRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// Relative to xl/, as the workbook's relationships need it; the content types and the archive put
// the folder in front.
std::string SheetPath(std::size_t n) { return "worksheets/sheet" + std::to_string(n) + ".xml"; }

std::string ContentTypes(std::size_t sheets) {
  std::string s =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  for (std::size_t n = 1; n <= sheets; ++n)
    s += "<Override PartName=\"/xl/" + SheetPath(n) +
         "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  return s + "</Types>";
}

// The styles are rId1; sheet n is rId(n + 1).
std::string WorkbookRels(std::size_t sheets) {
  std::string s =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
      "Target=\"styles.xml\"/>";
  for (std::size_t n = 1; n <= sheets; ++n)
    s += "<Relationship Id=\"rId" + std::to_string(n + 1) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"" +
         SheetPath(n) + "\"/>";
  return s + "</Relationships>";
}

// `column` counts from 0. The letters have no zero digit, hence the c - 1 at each step: column 25
// gives Z, and column 27 starts with c = 28, gives B, goes on with c = 1 and gives AB.
std::string ColumnLetters(int column) {
  std::string s;
  for (int c = column + 1; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
  return s;
}

std::string CellRef(int column, int row) { return ColumnLetters(column) + std::to_string(row); }

// A sheet name may not hold []:*?/\ and has at most 31 characters.
std::string SheetName(std::string_view name) {
  // Length is counted in bytes before XmlText converts the text. A name with nothing left becomes
  // "Table".
  std::string s;
  for (char c : name)
    if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos) s += c;
  if (s.size() > 31) s.resize(31);
  return s.empty() ? "Table" : s;
}

// Collects the rows of one sheet. Each row is opened with StartRow, filled and closed with EndRow,
// since the cells take their row number from the last StartRow.
class SheetXml {
 public:
  void StartRow(int row) {
    row_ = row;
    xml_ += "<row r=\"" + std::to_string(row) + "\">";
  }
  void EndRow() { xml_ += "</row>"; }

  // An empty text makes no cell at all. The string is held in the cell itself, so the workbook
  // needs no shared strings part; `preserve` keeps leading and trailing blanks.
  void Text(int column, std::string_view text, int style) {
    if (text.empty()) return;
    Width(column, static_cast<int>(text.size()));
    xml_ += "<c r=\"" + CellRef(column, row_) + "\"" + StyleAttr(style) + " t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
            XmlText(text) + "</t></is></c>";
  }

  // 17 significant digits bring back the same double when read. They say nothing of the width on
  // screen, so the caller passes the width of the formatted value.
  void Number(int column, double value, int style, int shownWidth) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    Width(column, shownWidth);
    xml_ += "<c r=\"" + CellRef(column, row_) + "\"" + StyleAttr(style) + "><v>" + text + "</v></c>";
  }

  // A value in its column's format; `bold` for the rows that close a period or the table.
  void Value(int column, const TableValue& v, bool bold) {
    // Adding kBold turns a plain format into its bold form: kRateStyle 3 becomes 8.
    const int b = bold ? kBold : 0;
    switch (v.kind) {
      case TableValueKind::kEmpty: break;
      case TableValueKind::kText: Text(column, v.text, bold ? kBold : kPlain); break;
      case TableValueKind::kDate: Number(column, Wk1DateSerial(v.date), kDateStyle + b, 10); break;
      case TableValueKind::kAmount: Number(column, v.number, kAmountStyle + b, AmountWidth(v.number)); break;
      case TableValueKind::kRate: Number(column, v.number, kRateStyle + b, 9); break;
      case TableValueKind::kCount: Number(column, v.number, kCountStyle + b, 4); break;
    }
  }

  std::string Cols() const {
    std::string out = "<cols>";
    for (const auto& [column, width] : widths_) {
      // Two characters of air, within 8 and 60: a width of 10 gives 12, a width of 3 gives 8. The
      // map keeps the columns ascending, and a column with no measured cell gets no entry.
      const int w = std::clamp(width + 2, 8, 60);
      out += "<col min=\"" + std::to_string(column + 1) + "\" max=\"" + std::to_string(column + 1) + "\" width=\"" +
             std::to_string(w) + "\" customWidth=\"1\"/>";
    }
    return out + "</cols>";
  }

  // Long texts (titles, notes) may run across their neighbours; they do not widen a column.
  bool countWidths = true;
  std::string xml_;

 private:
  // Format 0 is the default for a cell, so it is left out.
  static std::string StyleAttr(int style) { return style == 0 ? std::string() : " s=\"" + std::to_string(style) + "\""; }
  static int AmountWidth(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", v);
    const int digits = static_cast<int>(std::string_view(text).size());
    // Adds the thousands separators that the format shows but "%.2f" does not write: 1234567.89
    // has 10 characters, and (10 - 4) / 3 = 2 commas make 12. A minus sign counts like a digit.
    return digits + (digits - 4) / 3;
  }
  void Width(int column, int width) {
    if (!countWidths) return;
    int& w = widths_[column];
    w = std::max(w, width);
  }

  int row_ = 0;
  std::map<int, int> widths_;
};

// `row` is the next free row up to the terms; from there on it is the last row used, which is why
// those loops raise it first. With a date text and two terms, the date is in row 2, the terms in
// rows 4 and 5 and the heading in row 7, with rows 3 and 6 blank.
std::string SheetPart(const TableReport& report) {
  SheetXml s;
  int row = 1;
  s.countWidths = false;
  s.StartRow(row);
  s.Text(0, report.title, kTitle);
  s.EndRow();
  ++row;
  if (!report.dateText.empty()) {
    s.StartRow(row);
    s.Text(0, report.dateText, kPlain);
    s.EndRow();
    ++row;
  }
  // On again from here, so the terms widen the first two columns together with the table below.
  s.countWidths = true;
  for (const TableTerm& t : report.terms) {
    s.StartRow(++row);
    s.Text(0, t.name, kPlain);
    s.Value(1, t.value, false);
    s.EndRow();
  }
  // Two further on leaves one blank row after the last term.
  const int headingRow = row + 2;
  row = headingRow;
  s.StartRow(row);
  for (std::size_t c = 0; c < report.columns.size(); ++c) s.Text(static_cast<int>(c), report.columns[c].name, kBold);
  s.EndRow();
  for (const TableRow& r : report.rows) {
    s.StartRow(++row);
    if (r.kind == TableRowKind::kNote) {
      s.countWidths = false;
      // Of a note only the first cell's text is written; a note without cells still takes up an
      // empty row.
      if (!r.cells.empty()) s.Text(0, r.cells[0].text, kNoteStyle);
      s.countWidths = true;
    } else {
      const bool bold = r.kind != TableRowKind::kDetail;
      for (std::size_t c = 0; c < r.cells.size(); ++c) s.Value(static_cast<int>(c), r.cells[c], bold);
    }
    s.EndRow();
  }

  // The first row below the heading. All rows down to the heading stay frozen: a heading in row 7
  // gives a split of 7 and the scrolling part begins at A8.
  const std::string top = CellRef(0, headingRow + 1);
  std::string xml(kXmlHead);
  xml += "<worksheet xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" + std::string(kRelNs) + "\">";
  xml += "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"" + std::to_string(headingRow) + "\" topLeftCell=\"" +
         top + "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"" + top +
         "\" sqref=\"" + top + "\"/></sheetView></sheetViews>";
  xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
  // The format fixes the order of these elements: views, default height, columns, data, margins.
  xml += s.Cols();
  xml += "<sheetData>" + s.xml_ + "</sheetData>";
  xml += "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>";
  xml += "</worksheet>";
  return xml;
}

}  // namespace

// Converts to UTF-8 first and escapes afterwards, byte by byte. Control characters other than tab
// and line feed are dropped, as XML 1.0 does not allow most of them; this drops carriage returns
// too.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : TableTextUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // The cast matters: where char is signed, the bytes of a multibyte character are negative
        // and would be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

std::string XlsxTableBytes(const TableReport& report) { return XlsxTablesBytes({report}); }

std::string XlsxTablesBytes(const std::vector<TableReport>& reports) {
  // Sheet names are unique in a workbook: a second table of the same screen is numbered.
  std::string sheets;
  std::vector<std::string> names;
  for (std::size_t n = 1; n <= reports.size(); ++n) {
    std::string name = SheetName(reports[n - 1].sheetName);
    const std::string base = name;
    // Tries " 2", " 3" and so on until the name is new. The base is cut first so that the suffix
    // fits: a base of 31 characters keeps 29 before " 2".
    for (int k = 2; std::find(names.begin(), names.end(), name) != names.end(); ++k) {
      const std::string suffix = " " + std::to_string(k);
      name = base.substr(0, 31 - suffix.size()) + suffix;
    }
    names.push_back(name);
    // The id must be the one WorkbookRels gives the same sheet, one above its number because the
    // styles hold rId1.
    sheets += "<sheet name=\"" + XmlText(name) + "\" sheetId=\"" + std::to_string(n) + "\" r:id=\"rId" +
              std::to_string(n + 1) + "\"/>";
  }
  const std::string workbook = std::string(kXmlHead) + "<workbook xmlns=\"" + std::string(kMainNs) + "\" xmlns:r=\"" +
                               std::string(kRelNs) + "\"><sheets>" + sheets + "</sheets></workbook>";
  ZipArchive zip;
  zip.Add("[Content_Types].xml", std::string(kXmlHead) + ContentTypes(reports.size()));
  zip.Add("_rels/.rels", std::string(kXmlHead) + std::string(kRootRels));
  zip.Add("xl/workbook.xml", workbook);
  zip.Add("xl/_rels/workbook.xml.rels", std::string(kXmlHead) + WorkbookRels(reports.size()));
  zip.Add("xl/styles.xml", std::string(kXmlHead) + std::string(kStyles));
  for (std::size_t n = 1; n <= reports.size(); ++n) zip.Add("xl/" + SheetPath(n), SheetPart(reports[n - 1]));
  return zip.Finish();
}

}  // namespace kvx
