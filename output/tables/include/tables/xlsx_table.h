// A table as an XLSX workbook: one sheet named after the screen, the title and the loan's
// terms above the table, the heading row frozen, dates as date cells, amounts with a
// thousands format and two decimals, rates as percents, subtotal and total rows bold,
// column widths set to what they hold. Numbers are stored unrounded, as the WK1 file
// stores them, so the workbook computes with the program's own figures.
#pragma once
#include <string>
#include <vector>

#include "tables/table_report.h"

namespace kvx {

// The workbook's bytes (a zip archive of the spreadsheet XML parts).
std::string XlsxTableBytes(const TableReport& report);
// Several tables (a global table run): one sheet each, in order.
std::string XlsxTablesBytes(const std::vector<TableReport>& reports);

// Text made safe for XML character data and attribute values (from code page 437 to UTF-8;
// control characters, which XML cannot hold, dropped).
std::string XmlText(std::string_view text);

}  // namespace kvx
