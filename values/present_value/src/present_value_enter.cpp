/*
 * Chooses the cell the cursor goes to when Enter is pressed on a present value line.
 * PresentValueEnterMove picks a rule by block, and two of the blocks consult the line's code
 * through Determined, so the codes must be brought up to date first. Other cases step cell by cell
 * through NextCell.
 */
#include "present_value/present_value_enter.h"

#include "present_value/present_value_cells.h"
#include "present_value/present_value_problem.h"
#include "worksheet/cell_store.h"

namespace kvx {

namespace {

bool Determined(BlockId block, int line) { return PresentValueLineCode(block, line) >= kPvDetermined; }

// The next column of the line, or the first of the next line after the last.
PvCursorMove NextCell(BlockId block, ColumnId column, int line) {
  const BlockRecord b = BlockInfo(block);
  if (column < b.lastColumn) return {column + 1, line};
  if (b.scrolls) return {b.firstColumn, line + 1};
  return {b.firstColumn, line < b.capacity ? line + 1 : line};
}

}  // namespace

PvCursorMove PresentValueEnterMove(BlockId block, ColumnId column, int line) {
  switch (block) {
    case kPvSingleBlock:
      if (!Determined(block, line) && column < kPvValue) return {column + 1, line};
      return {kPvDate, line + 1};
    case kPvStreamBlock:
      if (Determined(block, line)) return {kPvFrom, line + 1};
      if (column == kPvStreamValue) return {kPvFrom, line};
      return {column + 1, line};
    case kPvValuationBlock:
      if (VariantOn(kPVL)) {
        const BlockRecord b = BlockInfo(block);
        const bool rated = FindCell(block, line, kPvTrueRate) != nullptr &&
                           FindCell(block, line, kPvTrueRate)->state != CellState::kEmpty;
        const bool dated = line == 1 || (FindCell(block, line, kPvAsOf) != nullptr &&
                                         FindCell(block, line, kPvAsOf)->state != CellState::kEmpty);
        if (rated && dated && line - ScrollOffset(block) < b.rows) return {kPvAsOf, line + 1};
      }
      return NextCell(block, column, line);
    default:
      return NextCell(block, column, line);
  }
}

}  // namespace kvx
