/*
 * Acts on a single cell in two ways: one enters again what the cell shows, the other empties it
 * and leaves an unknown mark. Both raise the entry-pending flag, but only the first lowers it
 * again.
 */
#include "worksheet/cell_marks.h"

#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

EntryResult Harden(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  if (info.block != block || info.Has(kFlagOutputOnly) || info.type == ColumnType::kChoice ||
      FindLine(block, line) == nullptr) {
    return EntryResult::kNothing;
  }
  SetWorksheetFlag(kFlagCalcRequested);
  SetWorksheetFlag(kFlagEntryPending);
  const CellImage shown = CellImageOf(block, line, column);
  // AcceptEntry receives the shown text, not the stored value: 888.4879 shown as 888.49 is entered
  // as 888.49.
  const EntryResult r = AcceptEntry(block, line, column, shown.text);
  ClearWorksheetFlag(kFlagEntryPending);
  return r;
}

bool MarkUnknown(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  if (info.block != block || info.Has(kFlagNeverUnknown)) return false;
  if (!ClearCell(block, line, column)) return false;
  Cell* cell = FindCell(block, line, column);
  if (cell == nullptr) return false;
  EmptyCell(*cell);
  // Several rate columns can share one slot, so the mark names the column it was set for.
  cell->unknownMark = static_cast<uint8_t>(column);
  // Pending, so that the entry rules see a "?" in the Computed look and leave it alone.
  SetWorksheetFlag(kFlagEntryPending);
  DrawRateGroup(block, line, column);
  return true;
}

}  // namespace kvx
