/*
 * Turns the console cursor's position into the worksheet cell under it by searching a range of
 * blocks and their shown columns.
 */
#include "worksheet/cell_at_cursor.h"

#include "console/console.h"
#include "worksheet/cell_store.h"

namespace kvx {

CellPlace CellAtCursor(BlockId first, BlockId last) {
  if (!HasConsole()) return {};
  const int row = TheConsole().CursorRow(), x = TheConsole().CursorCol();
  for (BlockId id = first; id <= last; ++id) {
    const BlockRecord b = BlockInfo(id);
    if (!b.present || row <= b.topRow || row > b.bottomRow) continue;
    for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
      const ColumnRecord col = ColumnInfo(c);
      if (col.shown && x >= col.left && x <= col.right)
        return {id, c, row - b.topRow + ScrollOffset(id), row};
    }
  }
  return {};
}

CellPlace CellAtCursor(ScreenKind screen) { return CellAtCursor(FirstBlock(screen), LastBlock(screen)); }

}  // namespace kvx
