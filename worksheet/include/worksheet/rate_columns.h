// Which kind of rate every percent column holds, and the conversions between the form the
// user types or sees and the form the cell keeps (continuous rates on the present value,
// chronological and investment screens and in the mortgage rate; a nominal rate at the
// line's payments per year on the amortization screen; the rest as typed).
#pragma once
#include "fincore/rates.h"
#include "worksheet/catalogue.h"

namespace kvx {

// kPlain for every column that keeps a percent as typed (and for non-percent columns).
RateColumn RateColumnOf(ColumnId column);
// The payments per year the conversion of a column on a line reads: the amortization line's
// for its rates, the chronological line's own (0 when it has none); 0 elsewhere.
int RatePerYear(int line, ColumnId column);
// Stored value to the value shown (a fraction), and a typed fraction to the stored value.
double ShownRate(int line, ColumnId column, double stored);
double EnteredRate(int line, ColumnId column, double typed);

}  // namespace kvx
