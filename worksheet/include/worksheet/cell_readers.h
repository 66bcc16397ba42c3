// The readers a computation uses to take the values the user left on a worksheet. They
// answer with the value markers: -8888 for a cell that is unknown (it holds "?", shows a
// computed value the caller wants recomputed, or cannot be read) and -7777 for an empty
// one, with ok false in both cases. Values come from the cell store at full precision;
// a cell typed since the last calculation and not yet committed is read from its entry.
#pragma once
#include <cstdint>

#include "fincore/caldate.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct NumberCell {
  double value = kEmptyNumber;  // percents as the fraction the cell shows
  bool ok = false;
};
struct DateCell {
  CalDate date = kEmptyDate;
  bool ok = false;
};

// acceptComputed: a computed value is taken as data instead of as unknown.
NumberCell ReadNumberCell(int line, ColumnId column, bool acceptComputed = false);
DateCell ReadDateCell(int line, ColumnId column, bool acceptComputed = false);
// The day number of the date, or -8888 when it is not ok.
int32_t ReadDateNumber(int line, ColumnId column, bool acceptComputed = false);

// The markers -8888 and -7777 are not valid (no report). A percent (in percent units) must
// lie within 99 either way, points from 0 to below 10: otherwise the cell error is shown
// and the value becomes -8888. A valid percent is divided by 100.
bool ValidateNumber(double& value, int line, ColumnId column);

}  // namespace kvx
