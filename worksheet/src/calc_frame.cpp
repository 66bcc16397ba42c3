/*
 * Brackets a screen's calculation: StartCalculation resets the flags and empties earlier results,
 * and FinishCalculation redraws the blocks unless the run was stopped.
 */
#include "worksheet/calc_frame.h"

#include "fincore/calc_flags.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"

namespace kvx {

void BeginKeyCommand() { TheCalcFlags().stop = false; }

void ClearComputedCells(ScreenKind screen) {
  // LastBlock follows the variant in force, so computed cells in blocks beyond that range are
  // kept.
  for (BlockId block = FirstBlock(screen); block <= LastBlock(screen); ++block) {
    for (int line = 1; line <= LineCount(block); ++line) ClearComputed(block, line);
  }
}

bool ScreenHoldsComputed(ScreenKind screen) {
  for (BlockId block = FirstBlock(screen); block <= LastBlock(screen); ++block)
    for (const LineRecord& line : TheCellStore().Block(block).lines)
      for (const Cell& cell : line.cells)
        if (cell.state == CellState::kComputed) return true;
  return false;
}

void RedisplayScreen(ScreenKind screen) {
  ClearBlinkingCell();
  for (BlockId block = FirstBlock(screen); block <= LastBlock(screen); ++block) {
    RedrawBlock(block);
  }
}

void StartCalculation(ScreenKind screen) {
  ResetCalcFlags();
  ClearComputedCells(screen);
}

void FinishCalculation(ScreenKind screen) {
  // After a stop the blocks are not redrawn, although StartCalculation has already emptied their
  // computed cells.
  if (!CalcStopped()) RedisplayScreen(screen);
}

}  // namespace kvx
