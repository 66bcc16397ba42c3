/*
 * Decides whether a screen holds anything entered or computed by walking its blocks up to the
 * variant's last one, whether or not the variant is on, and stopping at the first data found.
 */
#include "worksheet/worksheet_empty.h"

#include "worksheet/cell_store.h"

namespace kvx {

namespace {

bool LineHoldsData(const LineRecord& line) {
  for (const Cell& c : line.cells)
    if (c.state == CellState::kInput || c.state == CellState::kComputed ||
        c.state == CellState::kRateFormThird || c.unknownMark != 0)
      return true;
  return false;
}

bool BlockHoldsData(BlockId block) {
  const BlockLines& lines = TheCellStore().Block(block);
  // A scrolling block counts as holding data as soon as it has a line, even one whose cells are
  // all empty or default.
  if (BlockInfo(block).scrolls) return !lines.lines.empty();
  for (const LineRecord& line : lines.lines)
    if (LineHoldsData(line)) return true;
  return false;
}

}  // namespace

bool WorksheetIsEmpty(ScreenKind screen) {
  const ScreenRecord& info = ScreenInfo(screen);
  const BlockId last = info.hasVariant ? info.lastBlockVariant : info.lastBlock;
  for (BlockId b = info.firstBlock; b <= last; ++b)
    if (b != kReservedBlock && BlockHoldsData(b)) return false;
  // The present value screen keeps the rate lines of the mode not in force aside.
  if (screen == kPVL)
    for (const LineRecord& line : TheCellStore().HeldRateTable().lines)
      if (LineHoldsData(line)) return false;
  return true;
}

}  // namespace kvx
