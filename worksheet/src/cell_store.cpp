/*
 * Holds the worksheet's lines in one global store and resolves a block, a 1-based line and a
 * column to a cell. FindCell joins CellSlot and FindLine and returns null when either fails; its
 * pointers lead into the store's own lines, so they go stale when those are cleared.
 */
#include "worksheet/cell_store.h"

#include <algorithm>

namespace kvx {

void CellText15::Set(std::string_view text) {
  // Text longer than kMaxCellText is cut here, and the unused tail is zeroed so that no earlier
  // characters remain.
  length = static_cast<uint8_t>(std::min<size_t>(text.size(), kMaxCellText));
  std::copy_n(text.begin(), length, chars.begin());
  std::fill(chars.begin() + length, chars.end(), '\0');
}

BlockLines& CellStore::Block(BlockId block) {
  // An id outside 1 to kBlockCount falls back to the reserved block instead of indexing past the
  // array.
  return blocks_[block >= 1 && block <= kBlockCount ? block : kReservedBlock];
}
const BlockLines& CellStore::Block(BlockId block) const {
  return blocks_[block >= 1 && block <= kBlockCount ? block : kReservedBlock];
}

void CellStore::Clear() {
  for (BlockLines& b : blocks_) b = BlockLines{};
  heldRateTable_ = BlockLines{};
}

namespace {
CellStore g_store;
}

CellStore& TheCellStore() { return g_store; }
void ResetCellStore() { g_store.Clear(); }

ScreenKind ScreenOfBlock(BlockId block) { return BlockInfo(block).screen; }

int LineCount(BlockId block) {
  return static_cast<int>(TheCellStore().Block(block).lines.size());
}
int ScrollOffset(BlockId block) { return TheCellStore().Block(block).offset; }
void SetScrollOffset(BlockId block, int offset) {
  TheCellStore().Block(block).offset = std::clamp(offset, 0, kMaxLines);
}

LineRecord* FindLine(BlockId block, int line) {
  if (block == kReservedBlock) return nullptr;
  auto& lines = TheCellStore().Block(block).lines;
  if (line < 1 || line > static_cast<int>(lines.size())) return nullptr;
  return &lines[line - 1];
}

int CellSlot(BlockId block, ColumnId column) {
  if (block < 1 || block > kBlockCount || block == kReservedBlock) return -1;
  if (BlockOfColumn(column) != block) return -1;
  const ColumnRecord info = ColumnInfo(column);
  // A sharing rate column uses the slot of its group's first column: if a block starts at column
  // 10, column 12 of a group starting at 11 gets slot 1, not 2.
  const ColumnId kept = info.SharesPreviousSlot() ? info.rateGroupFirst : column;
  const int slot = kept - BlockInfo(block).firstColumn;
  return slot >= 0 && slot < kMaxCellsPerLine ? slot : -1;
}

Cell* FindCell(BlockId block, int line, ColumnId column) {
  const int slot = CellSlot(block, column);
  LineRecord* record = slot < 0 ? nullptr : FindLine(block, line);
  return record == nullptr ? nullptr : &record->cells[slot];
}

void SwapRateTableLines() {
  // Whole blocks are exchanged, scroll offset included, so a second call undoes the first.
  std::swap(TheCellStore().Block(3), TheCellStore().HeldRateTable());
}

}  // namespace kvx
