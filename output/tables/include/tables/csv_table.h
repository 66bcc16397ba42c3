// A table as comma-separated values: a header row of the column names, then one record a
// row, records ended by CR LF and fields quoted when they hold a comma, a quote or a line
// end (quotes doubled). Dates are ISO 8601, amounts plain with two places, rates percent
// numbers, so that any spreadsheet or script reads them without guessing.
#pragma once
#include <string>
#include <vector>

#include "tables/table_report.h"

namespace kvx {

std::string CsvTableText(const TableReport& report);
// Several tables in one file (a global table run): each under its own header row, an empty
// record between them.
std::string CsvTablesText(const std::vector<TableReport>& reports);

// One field as it stands in a record.
std::string CsvField(std::string_view text);

}  // namespace kvx
