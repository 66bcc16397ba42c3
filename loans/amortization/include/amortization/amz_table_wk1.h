// The amortization table in a spreadsheet file, below the screen's own cells: two heading
// rows, then a row a table line (the date as the spreadsheet's day serial, the amount paid
// with extended options, the balance, the principal, the interest and the interest to
// date), subtotals after a row of dashes, the notes as labels and the three total rows.
#pragma once
#include "amortization/amz_table_rows.h"
#include "wk1/wk1_writer.h"

namespace kvx {

// Each writes from `row` down and answers the row below what it wrote.
int WriteAmzWk1Heading(Wk1Sheet& sheet, int row, bool extended);
int WriteAmzWk1Line(Wk1Sheet& sheet, int row, const AmzTableLine& line, bool extended);
int WriteAmzWk1End(Wk1Sheet& sheet, int row, const AmzTable& table);

}  // namespace kvx
