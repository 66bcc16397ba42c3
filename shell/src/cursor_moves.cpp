/*
 * Puts the worksheet cursor on a given column and line. MoveCursorToCell scrolls the block when
 * the line is out of view, while MoveCursorToCellError works with the present scroll offset and
 * sets the cursor fields itself.
 */
#include "shell/cursor_moves.h"

#include "console/console.h"
#include "shell/go_to_cell.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"

namespace kvx {

void MoveCursorToCell(int column, int line) {
  const BlockId block = BlockOfColumn(column);
  if (block == 0 || line < 1) return;
  const BlockRecord rec = BlockInfo(block);
  int offset = ScrollOffset(block);
  if (line <= offset) offset = line - 1;
  if (line > offset + rec.rows) offset = line - rec.rows;
  if (offset != ScrollOffset(block)) {
    SetScrollOffset(block, offset);
    RedrawBlock(block);
    UpdateBlockScrollBar(block);
  }
  GoToCell(column, LineRow(rec, line, offset), 0);
}

void MoveCursorToCellError(int column, int line) {
  if (ScriptRunning()) return;  // the script's own screen stays as it is
  const BlockId block = BlockOfColumn(column);
  if (block == 0) return;
  const BlockRecord rec = BlockInfo(block);
  const int row = LineRow(rec, line, ScrollOffset(block));
  // Without a row for the line, the cursor stays where it was.
  if (row == 0) return;
  WorksheetCursor& cur = TheCursor();
  cur.block = block;
  cur.column = column;
  cur.row = row;
  cur.x = ColumnInfo(column).left;
  TheConsole().SetCursor(cur.row, cur.x);
}

}  // namespace kvx
