// The amortization table as data, for the CSV, XLSX and PDF destinations: the loan's terms,
// one row a table line (payments, summary periods, subtotals, rate-change notes), the
// totals, and the rate-change and balloon dates for the chart.
#pragma once
#include "amortization/amz_loan.h"
#include "amortization/amz_table_rows.h"
#include "tables/table_report.h"

namespace kvx {

// The title, terms, columns and marks; the rows follow with the two calls below.
void StartAmzReport(TableReport& report, const AmzLoan& loan, const AmzTable& table);
void AddAmzReportLine(TableReport& report, const AmzTableLine& line, bool commas);
void EndAmzReport(TableReport& report, const AmzTable& table, bool commas);

}  // namespace kvx
