/*
 * Moves the worksheet cursor between cells and keeps its record (block, column, row, x) in step
 * with the console's own cursor. A move first commits the entry typed so far, and gives up without
 * moving when that is refused. All of it works on the single cursor from TheCursor(), where block
 * 0 means that there is no cell to stand in.
 */
#include "shell/go_to_cell.h"

#include <algorithm>

#include "console/console.h"
#include "shell/feature_hooks.h"
#include "worksheet/cell_store.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

// Commits the entry typed into the current cell, if any.
bool CommitPending() {
  const CellOps& ops = TheCellOps();
  const bool pending =
      TestWorksheetFlag(kFlagEntryPending) || (ops.entryPending != nullptr && ops.entryPending());
  if (!pending) return true;
  // The flag stays set after a refusal, so the entry is still pending for the next attempt.
  if (ops.commitEntry != nullptr && !ops.commitEntry()) return false;
  ClearWorksheetFlag(kFlagEntryPending);
  return true;
}

// The lowest row the cursor may stand on: one past the block's last line.
int LastUsableRow(const BlockRecord& b) {
  if (!b.scrolls) return b.bottomRow;
  const int row = b.topRow + LineCount(b.id) - ScrollOffset(b.id) + 1;
  return std::clamp(row, b.topRow + 1, b.bottomRow);
}

}  // namespace

int WorksheetCursor::Line() const {
  return row - BlockInfo(block).topRow + ScrollOffset(block);
}

WorksheetCursor& TheCursor() {
  static WorksheetCursor cursor;
  return cursor;
}

bool GoToCell(ColumnId column, int row, int x) {
  if (!CommitPending()) return false;
  const BlockId block = FindBlock(column);
  if (block == 0) return false;
  const BlockRecord b = BlockInfo(block);
  const ColumnRecord c = ColumnInfo(column);
  WorksheetCursor& cur = TheCursor();
  cur.block = block;
  cur.column = column;
  cur.row = std::clamp(row, b.topRow + 1, LastUsableRow(b));
  // An x outside the cell, such as the 0 that callers pass for "anywhere", becomes the cell's
  // first position.
  cur.x = (x < c.left || x > c.right) ? c.left : x;
  TheConsole().SetCursor(cur.row, cur.x);
  return true;
}

void KeepCursorInCell() {
  WorksheetCursor& cur = TheCursor();
  if (cur.block == 0) return;
  const BlockRecord b = BlockInfo(cur.block);
  const ColumnRecord c = ColumnInfo(cur.column);
  Console& con = TheConsole();
  if (con.CursorRow() == cur.row && con.CursorCol() >= c.left && con.CursorCol() <= c.right) {
    cur.x = con.CursorCol();
    return;
  }
  // A row outside the block goes back to the first line under topRow.
  if (cur.row <= b.topRow || cur.row > b.bottomRow) cur.row = b.topRow + 1;
  cur.x = c.left;
  con.SetCursor(cur.row, cur.x);
}

void HomeCursor(ScreenKind screen) {
  const BlockId first = FirstBlock(screen);
  WorksheetCursor& cur = TheCursor();
  cur.screen = screen;
  // A first block beyond kBlockCount means the screen has no cells; block 0 then makes
  // KeepCursorInCell do nothing.
  if (first > kBlockCount) {
    cur.block = 0;
    return;
  }
  const BlockRecord b = BlockInfo(first);
  cur.block = first;
  cur.column = b.firstColumn;
  cur.row = b.topRow + 1;
  cur.x = ColumnInfo(b.firstColumn).left;
  TheConsole().SetCursor(cur.row, cur.x);
}

}  // namespace kvx
