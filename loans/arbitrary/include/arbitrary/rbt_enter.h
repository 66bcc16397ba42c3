// Where Enter takes the cursor on the arbitrary loan screen: on to the next cell of the
// line; from the last cell of the origination to the first payment line's date, and from
// the last cell of a payment line to the date of the line below.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

struct RbtCursorMove {
  ColumnId column = 0;
  int line = 0;
  friend bool operator==(const RbtCursorMove&, const RbtCursorMove&) = default;
};

// From a cell of block 23 or 24 in the layout given; column 0 for any other column.
RbtCursorMove RbtEnterMove(ColumnId column, int line, const CatalogueLayout& layout);

}  // namespace kvx
