/*
 * Turns tables into CSV text: a record of column names, then one record a row, with each field
 * quoted where needed before commas and CRLF join them. Several tables follow one another with an
 * empty line between.
 */
#include "tables/csv_table.h"

namespace kvx {

namespace {

constexpr std::string_view kRecordEnd = "\r\n";

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += kRecordEnd;
}

}  // namespace

std::string CsvField(std::string_view text) {
  // Only a field holding a comma, a quote or a line break is quoted. Inside it each quote is
  // doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string CsvTableText(const TableReport& report) {
  std::string out;
  out.reserve(64 * (report.rows.size() + 1));
  const std::size_t width = report.columns.size();
  std::vector<std::string> fields;
  fields.reserve(width);
  for (const TableColumn& c : report.columns) fields.push_back(c.name);
  AppendRecord(out, fields);
  for (const TableRow& row : report.rows) {
    // Each record starts as `width` empty fields, so a short row still has all its columns, and
    // cells past the last column are dropped.
    fields.assign(width, std::string());
    for (std::size_t i = 0; i < row.cells.size() && i < width; ++i) fields[i] = PlainValueText(row.cells[i]);
    // A note has no columns of its own: its words stand in the first field.
    if (row.kind == TableRowKind::kNote && width == 0 && !row.cells.empty()) fields.push_back(PlainValueText(row.cells[0]));
    AppendRecord(out, fields);
  }
  return out;
}

std::string CsvTablesText(const std::vector<TableReport>& reports) {
  std::string out;
  for (const TableReport& r : reports) {
    if (!out.empty()) out += kRecordEnd;
    out += CsvTableText(r);
  }
  return out;
}

}  // namespace kvx
