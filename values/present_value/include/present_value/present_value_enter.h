// Where Enter takes the cursor on the present value screen, from the codes the last
// preparation gave the lines: along a payment line while it still lacks something, to the
// next line once it is determined.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

struct PvCursorMove {
  ColumnId column = 0;
  int line = 0;
};

// The cell after Enter in `column` of line `line` of `block`.
PvCursorMove PresentValueEnterMove(BlockId block, ColumnId column, int line);

}  // namespace kvx
