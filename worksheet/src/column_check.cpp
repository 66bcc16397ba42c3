/*
 * Judges whether a value fits a column, with percents taken in percent units and integers after
 * rounding.
 */
#include "worksheet/column_check.h"

#include <cmath>

namespace kvx {

bool ColumnAccepts(ColumnId column, double value) {
  if (IsReservedMark(value) || !std::isfinite(value)) return false;
  const ColumnRecord info = ColumnInfo(column);
  switch (info.type) {
    case ColumnType::kPercent:
      if (info.Has(kFlagPoints)) return value >= 0.0 && value < 10.0;
      return value >= -99.0 && value <= 99.0;
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: {
      // Rounding comes first, so 32767.4 is accepted, but 32767.5 becomes 32768 and is refused.
      const double r = std::round(value);
      return r >= -32768.0 && r <= 32767.0 && r != kEmptyInteger;
    }
    default:
      return true;
  }
}

}  // namespace kvx
