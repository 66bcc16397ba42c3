// A table as a PDF report: a title block with the loan's terms and the date, the table with
// its column headings repeated at the top of every page and the page numbers at the foot,
// then a page with the chart of the loan over time.
#pragma once
#include <string>
#include <vector>

#include "tables/pdf_document.h"
#include "tables/table_report.h"

namespace kvx {

std::string PdfTableBytes(const TableReport& report, PaperSize paper);
// Several tables (a global table run) one after the other, the pages numbered through.
std::string PdfTablesBytes(const std::vector<TableReport>& reports, PaperSize paper);

// A value as the report shows it: amounts with thousands separators and two decimals,
// dates mm/dd/yyyy, rates as percents with four decimals.
std::string ShownValueText(const TableValue& value);

}  // namespace kvx
