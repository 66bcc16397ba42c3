/*
 * Carries lines the user typed on one worksheet into other worksheets loaded after it. The set
 * holds copies taken while the source is on the screen, because loading another worksheet replaces
 * the lines FindLine points at. Each copy then goes into its own block at its place by date,
 * provided the block has room.
 */
#include "merge/merge_lines.h"

#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/line_ops.h"

namespace kvx {

namespace {

// Something the user gave: neither empty nor computed nor a default the line starts with.
bool HoldsTypedCell(BlockId block, const LineRecord& line) {
  const BlockRecord b = BlockInfo(block);
  for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
    const int slot = CellSlot(block, c);
    if (slot < 0) continue;
    const CellState state = line.cells[static_cast<size_t>(slot)].state;
    if (state != CellState::kEmpty && state != CellState::kComputed && state != CellState::kDefault) return true;
  }
  return false;
}

// A block whose first column has no slot gives each line the same empty date, so its merged lines
// go to the end.
CalDate DateOf(BlockId block, const LineRecord& line) {
  const int slot = CellSlot(block, BlockInfo(block).firstColumn);
  return slot < 0 ? kEmptyDate : line.cells[static_cast<size_t>(slot)].date;
}

}  // namespace

std::vector<MergedLine> BuildMergeSet(ScreenKind screen) {
  std::vector<MergedLine> set;
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b) {
    if (!BlockInfo(b).mergeable) continue;
    for (int n = 1; n <= LineCount(b); ++n) {
      const LineRecord* line = FindLine(b, n);
      if (line != nullptr && HoldsTypedCell(b, *line)) set.push_back({b, *line});
    }
  }
  return set;
}

// Walks up from behind the last line past later dates. With 2026 and 2028 present, 2027 starts at
// place 3, passes 2028 and stops at 2. An equal date stops the walk too, so lines of one date keep
// their merge order.
int MergePlace(const MergedLine& merged) {
  const CalDate date = DateOf(merged.block, merged.line);
  int place = LineCount(merged.block) + 1;
  while (place > 1) {
    const LineRecord* above = FindLine(merged.block, place - 1);
    if (above == nullptr || CompareDates(DateOf(merged.block, *above), date) <= 0) break;
    --place;
  }
  return place;
}

bool MergeLineIn(const MergedLine& merged) {
  const BlockId block = merged.block;
  if (LineCount(block) >= BlockInfo(block).capacity) {
    CurrentReporter().Message(kNoSpaceForMergeText);
    return false;
  }
  const int place = MergePlace(merged);
  if (!InsertLine(block, place, false)) return false;
  LineRecord* line = FindLine(block, place);
  if (line == nullptr) return false;
  *line = merged.line;
  // What the line showed computed belongs to the other worksheet's figures.
  ClearComputed(block, place);
  RedrawBlock(block);
  return true;
}

}  // namespace kvx
