// The table command of the amortization screen (Ctrl-T): the loan listed payment by
// payment, or summarised by period, in a window below the loan line and, as the table
// output options choose, on the printer, in a word-processor file or in a spreadsheet
// file after the screen's own cells.
#pragma once

namespace kvx {

// The heading keeps rows 1 to 12 of the screen; the rows follow below it.
inline constexpr int kAmzTableTop = 9;
// Sent elsewhere, a long loan shows only its first rows on the screen.
inline constexpr int kAmzTableRowsShown = 6;
inline constexpr int kAmzTableManyPayments = 15;

// The table from the values on the screen (the screen's calculation has run when one was
// asked for). "Insufficient data on screen - no table can be calculated." when the
// screen does not hold a loan.
void AmortizationTable();

// Fills the amortization screen's table hook; the shell calls it at start-up.
void WireAmzTables();

}  // namespace kvx
