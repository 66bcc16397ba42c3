#include "worksheet/cell_error.h"

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"

namespace kvx {

void CellError(int line, ColumnId column) { CellError(BlockOfColumn(column), line, column); }

void CellError(BlockId block, int line, ColumnId column) {
  SetCalcStop();
  if (block == 0) return;
  // A line past the block's lines puts the cursor on the last line, one above on the first.
  const int last = LineCount(block);
  const int shownLine = line > last && last > 0 ? last : (line < 1 ? 1 : line);
  if (shownLine == line) {
    SetBlinkingCell(block, line, column);
    DrawLineCell(block, line, column);
  }
  CurrentReporter().CellError(column, shownLine);
}

}  // namespace kvx
