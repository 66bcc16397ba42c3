// Where Enter takes the cursor on the investment screen: from a block's last column, on a
// row above the block's last visible row, to the first column of the next line; elsewhere
// on to the next cell, as Tab goes (the single-payment blocks lead on to the periodic
// blocks beside them, the periodic blocks and the rates line wrap to their first column).
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

struct InvCursorMove {
  ColumnId column = 0;
  int line = 0;
  friend bool operator==(const InvCursorMove&, const InvCursorMove&) = default;
};

InvCursorMove InvestmentEnterMove(ColumnId column, int line);

}  // namespace kvx
