// The check every typed or read value of a column must pass before it is taken: never one
// of the marks that mean "no value" in a cell, percents within 99 either way, points from
// 0 to below 10, integers within 16 bits.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

// -8888 and -7777: what an Empty cell holds and what a reader answers for a blank text.
// (-88 marks only an impossible date's day number, so it is an ordinary amount.)
inline bool IsReservedMark(double value) {
  return value == kEmptyNumber || value == kBlankTextMark;
}

// `value` as typed: percents in percent units.
bool ColumnAccepts(ColumnId column, double value);

}  // namespace kvx
