// The cell under the console's cursor. The key loop keeps the cursor in the current cell,
// so a screen's Enter rule finds the cell it was pressed on here without knowing the key
// loop.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

struct CellPlace {
  BlockId block = 0;  // 0: the cursor is on no cell of the screen
  ColumnId column = 0;
  int line = 0;  // within the block, the scroll offset counted
  int row = 0;   // the screen row
};

// Looks through the blocks `first`..`last` of the layout in force (columns it does not show
// are passed over).
CellPlace CellAtCursor(BlockId first, BlockId last);
// Every block of a screen.
CellPlace CellAtCursor(ScreenKind screen);

}  // namespace kvx
