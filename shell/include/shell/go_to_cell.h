// The worksheet cursor of the key loop: screen, block, column, screen row and the cursor's
// screen column inside the cell. Every move goes through GoToCell, which commits the
// pending entry first, so no entry is ever left behind in a cell the cursor has left.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

struct WorksheetCursor {
  ScreenKind screen = kNoScreen;
  BlockId block = 0;
  ColumnId column = 0;
  int row = 0;  // screen row
  int x = 0;    // screen column of the cursor
  // The line of the block under the cursor (1-based, scroll offset included).
  int Line() const;
};

WorksheetCursor& TheCursor();

// Commits a pending entry, makes the column's block current and places the cursor: x
// outside the cell gives the cell's first position; the row is kept between the block's
// first row and the row one past its last line. False when the entry was refused (the
// cursor then stays in the refused cell).
bool GoToCell(ColumnId column, int row, int x);
// Puts the cursor on the first position of the current cell when it has strayed outside
// it (a row outside the block, a column outside the cell).
void KeepCursorInCell();
// The first cell of the screen's first block.
void HomeCursor(ScreenKind screen);

}  // namespace kvx
