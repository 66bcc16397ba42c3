/*
 * Works out where the cursor goes for each movement key, without moving it or scrolling anything
 * itself. Sideways moves return a place; vertical and paging moves return an action with a place,
 * since the answer may be to scroll while the cursor stays put. Within a block the rules come from
 * its record, and at its edges from switches over block numbers that depend on the layout flags.
 * Places hold screen rows, so the scroll offset must be added to get a line number.
 */
#include "worksheet/navigation.h"

#include <algorithm>

#include "worksheet/cell_store.h"

namespace kvx {
namespace {

int FirstRow(const BlockRecord& b) { return b.topRow + 1; }
bool Extended() { return CurrentLayout().extendedOptions; }
bool VariableRate() { return CurrentLayout().variableRate; }

// Entering a block lands on its first shown row, whatever row the cursor left; EndOf does the same
// at the last column.
NavPlace StartOf(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  return {block, b.firstColumn, FirstRow(b)};
}

NavPlace EndOf(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  return {block, b.lastColumn, FirstRow(b)};
}

// The block whose first column follows the last column of `block`; the block itself
// when its line simply wraps.
BlockId RightNeighbour(BlockId block) {
  switch (block) {
    case 1: return 2;
    case 2: return 1;
    case 3: return VariableRate() ? 4 : 3;
    case 9: return Extended() ? 15 : 9;
    case 11: return 12;
    case 13: return 14;
    case 14: return 15;
    case 15: return 9;
    case 16: return 17;
    case 18: return 19;
    default: return block;
  }
}

// Not the mirror of RightNeighbour, so neither can be derived from the other. With extended
// options, going left from 9 passes 15, 14 and 13 before returning to 9, while going right
// alternates between 9 and 15.
BlockId LeftNeighbour(BlockId block) {
  switch (block) {
    case 1: return 2;
    case 2: return 1;
    case 3: return VariableRate() ? 4 : 3;
    case 4: return 3;
    case 9: return Extended() ? 15 : 9;
    case 12: return 11;
    case 13: return 9;
    case 14: return 13;
    case 15: return 14;
    case 17: return 16;
    case 19: return 18;
    default: return block;
  }
}

// The terms line and the additional-payments block share their columns 11 apart.
constexpr int kTermsToExtra = 11;
// Columns of block 8 on which the cursor lands when it leaves block 10 to the right or to the
// left.
constexpr ColumnId kAfterExtraLast = 58, kBeforeExtraFirst = 52;

}  // namespace

// UpFrom and DownFrom take this pair as an argument, so it must describe the block the cursor is
// in.
BlockExtent ExtentOf(BlockId block) { return {LineCount(block), ScrollOffset(block)}; }

NavPlace BlockStart(BlockId block) { return StartOf(block); }

NavPlace NextColumn(ScreenKind, const NavPlace& at) {
  const BlockRecord b = BlockInfo(at.block);
  if (at.column < b.lastColumn) return {at.block, at.column + 1, at.row};
  if (at.block == 10) return {8, kAfterExtraLast, FirstRow(BlockInfo(8))};
  const BlockId next = RightNeighbour(at.block);
  // A block that is its own neighbour wraps on the same row; a real change of block goes to the
  // first row.
  if (next == at.block) return {at.block, b.firstColumn, at.row};
  return StartOf(next);
}

NavPlace PreviousColumn(ScreenKind, const NavPlace& at) {
  const BlockRecord b = BlockInfo(at.block);
  if (at.column > b.firstColumn) return {at.block, at.column - 1, at.row};
  if (at.block == 10) return {8, kBeforeExtraFirst, FirstRow(BlockInfo(8))};
  const BlockId prev = LeftNeighbour(at.block);
  if (prev == at.block) return {at.block, b.lastColumn, at.row};
  return EndOf(prev);
}

// With extended options the AMZ order is 8, 11, 12, 13, 14, 15, 9 and back to 8. Block 10 is never
// returned here; it is reached from block 8 by DownFrom.
BlockId NextBlock(ScreenKind screen, BlockId block) {
  switch (screen) {
    case kPVL: return block >= LastBlock(kPVL) ? 1 : block + 1;
    case kAMZ:
      if (block == 8) return Extended() ? 11 : 9;
      if (block == 9) return 8;
      if (block == 15) return 9;
      return block + 1;
    case kINV: return block >= 20 ? 16 : block + 1;
    case kRBT: return block == 23 ? 24 : 23;
    default: return block;
  }
}

BlockId PreviousBlock(ScreenKind screen, BlockId block) {
  switch (screen) {
    case kPVL: return block <= 1 ? LastBlock(kPVL) : block - 1;
    case kAMZ:
      if (block == 8) return 9;
      if (block == 11) return 8;
      return block - 1;
    case kINV: return block <= 16 ? 20 : block - 1;
    case kRBT: return block == 23 ? 24 : 23;
    default: return block;
  }
}

NavPlace CtrlRight(ScreenKind screen, const NavPlace& at) {
  // Block 11 jumps whole to 12, and CtrlLeft jumps from 12 back to 11; outside these blocks and
  // the first three of PVL both keys act as plain column moves.
  const bool byBlock = (screen == kPVL && at.block <= 3) || at.block == 11;
  return byBlock ? StartOf(NextBlock(screen, at.block)) : NextColumn(screen, at);
}

NavPlace CtrlLeft(ScreenKind screen, const NavPlace& at) {
  const bool byBlock = (screen == kPVL && at.block <= 3) || at.block == 12;
  return byBlock ? StartOf(PreviousBlock(screen, at.block)) : PreviousColumn(screen, at);
}

NavResult UpFrom(ScreenKind screen, const NavPlace& at, const BlockExtent& extent) {
  const BlockRecord b = BlockInfo(at.block);
  if (at.row > FirstRow(b)) return {NavAction::kMove, {at.block, at.column, at.row - 1}};
  // Scrolling comes before leaving: the cursor stays on the top row while hidden lines above
  // remain.
  if (b.scrolls && extent.offset > 0) return {NavAction::kScrollLineUp, at};
  switch (at.block) {
    case 3: case 8: case 11: case 12: case 13: case 14: case 24:
      return {NavAction::kMove, StartOf(PreviousBlock(screen, at.block))};
    case 4: case 18: case 19: case 20:
      return {NavAction::kMove, StartOf(at.block - 2)};
    case 10:
      // Column 64 of block 10 leads up to column 53 of block 8.
      return {NavAction::kMove, {8, at.column - kTermsToExtra, FirstRow(BlockInfo(8))}};
    case 9:
      return {NavAction::kMove, StartOf(Extended() ? 12 : 8)};
    default:
      return {NavAction::kMove, {at.block, at.column, b.bottomRow}};
  }
}

NavResult DownFrom(ScreenKind, const NavPlace& at, const BlockExtent& extent) {
  const BlockRecord b = BlockInfo(at.block);
  const int line = at.row - b.topRow + extent.offset;
  // A scrolling block offers one empty line after its last; below that there is nothing.
  const bool lineInUse = !b.scrolls || line <= extent.lines;
  if (at.row < b.bottomRow && lineInUse) return {NavAction::kMove, {at.block, at.column, at.row + 1}};
  const bool windowShowsEnd = extent.offset + b.rows > extent.lines;
  if (at.row == b.bottomRow && b.scrolls && !windowShowsEnd) return {NavAction::kScrollLineDown, at};
  switch (at.block) {
    case 13: case 14:
      return {NavAction::kMove, StartOf(8)};
    case 8:
      if (!Extended()) return {NavAction::kMove, StartOf(9)};
      return {NavAction::kMove,
              {10, std::clamp(at.column + kTermsToExtra, 64, 68), FirstRow(BlockInfo(10))}};
    case 1: case 11: case 16: case 17: case 18:
      return {NavAction::kMove, StartOf(at.block + 2)};
    case 2: case 10: case 12: case 19: case 23:
      return {NavAction::kMove, StartOf(at.block + 1)};
    default:
      return {NavAction::kMove, {at.block, at.column, FirstRow(b)}};
  }
}

namespace {
// A screen with a single block has nowhere else to go, so it pages in place even if that block
// does not scroll.
bool PagesInPlace(ScreenKind screen, BlockId block) {
  return FirstBlock(screen) == LastBlock(screen) || BlockInfo(block).scrolls;
}
}  // namespace

NavResult PageUpFrom(ScreenKind screen, const NavPlace& at) {
  if (PagesInPlace(screen, at.block)) return {NavAction::kPageUp, at};
  return {NavAction::kMove, StartOf(PreviousBlock(screen, at.block))};
}

// Outside a paging block the key moves to the start of the next block in NextBlock's order.
NavResult PageDownFrom(ScreenKind screen, const NavPlace& at) {
  if (PagesInPlace(screen, at.block)) return {NavAction::kPageDown, at};
  return {NavAction::kMove, StartOf(NextBlock(screen, at.block))};
}

}  // namespace kvx
