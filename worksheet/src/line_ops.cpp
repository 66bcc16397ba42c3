/*
 * Adds, inserts, copies, blanks and deletes the lines of a block in the cell store and keeps the
 * screen in step. Lines count from 1 while the vector behind them counts from 0, and a line's row
 * within its block is its number less the scroll offset. AddLine is the single step of growth at
 * the end: EnsureLines repeats it, and InsertLine falls back on it past the last line. The
 * functions that grow a block look for room and free memory before they touch the vector, and
 * return false when either is short.
 */
#include "worksheet/line_ops.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "fincore/schedule.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "windows/memory_budget.h"
#include "windows/read_numbers.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

constexpr const char* kLineMemoryMessage = "Out of memory. ";
constexpr const char* kClearMemoryMessage = "Out of memory.";
constexpr BlockId kRateTable = 3;
constexpr ColumnId kEffectiveDate = 10;

// Hands out the store's own vector, not a copy, so an edit takes effect at once; a reference to
// one of its elements goes stale when the vector grows.
std::vector<LineRecord>& LinesOf(BlockId block) { return TheCellStore().Block(block).lines; }

// Compares against the largest single chunk because a vector needs its records in one piece;
// plenty of scattered memory would not do.
bool RoomForLines(size_t n) { return LargestFreeChunk() >= n * sizeof(LineRecord); }

// Sets the calculation stop together with the message, so a caller that finds the block full need
// only return false.
void ReportNoRoom() {
  CurrentReporter().Message("Sorry - only room alotted for " + std::to_string(kMaxLines) +
                            " lines in block.");
  SetCalcStop();
}

// The first line of the variable-rate table applies from the start and always stays.
bool IsFirstRateLine(BlockId block, int line) {
  return block == kRateTable && line == 1 && CurrentLayout().variableRate;
}

// Call this after the lines have been edited: a pending entry or a blinking cell may refer to a
// line that has since moved, so both are dropped.
void Changed(BlockId block) {
  DropEntry();
  ClearBlinkingCell();
  MarkDataChanged(ScreenOfBlock(block));
}

}  // namespace

bool AddLine(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (b.id == 0 || block == kReservedBlock) return false;
  auto& lines = LinesOf(block);
  if (static_cast<int>(lines.size()) >= b.capacity) {
    // A full scrolling block is reported; a full fixed block fails silently.
    if (b.scrolls) ReportNoRoom();
    return false;
  }
  if (!RoomForLines(1)) {
    CurrentReporter().Message(kLineMemoryMessage);
    return false;
  }
  lines.emplace_back();
  InitNewLine(block, lines.back());
  RedrawLine(block, static_cast<int>(lines.size()) - ScrollOffset(block));
  UpdateBlockScrollBar(block);
  return true;
}

bool EnsureLines(BlockId block, int n, bool duringClear) {
  const BlockRecord b = BlockInfo(block);
  if (b.id == 0 || block == kReservedBlock) return false;
  // A request beyond the capacity is refused before any line is added, whereas a failure inside
  // the loop below keeps the lines added so far.
  if (n > b.capacity) {
    if (b.scrolls) ReportNoRoom();
    return false;
  }
  while (LineCount(block) < n) {
    // While clearing, memory is tested here first, so a shortage gives this message and not the
    // one in AddLine.
    if (duringClear && !RoomForLines(1)) {
      CurrentReporter().Message(kClearMemoryMessage);
      return false;
    }
    if (!AddLine(block)) return false;
  }
  return true;
}

void EnsureFixedLines(ScreenKind screen) {
  for (BlockId block = FirstBlock(screen); block <= LastBlock(screen); ++block) {
    const BlockRecord b = BlockInfo(block);
    // Scrolling blocks start empty and grow on demand, so they are passed over; a fixed block that
    // already has its lines is left alone.
    if (b.present && !b.scrolls) EnsureLines(block, b.rows);
  }
}

bool InsertLine(BlockId block, int line, bool copy) {
  const BlockRecord b = BlockInfo(block);
  if (b.id == 0 || block == kReservedBlock) return false;
  auto& lines = LinesOf(block);
  const int count = static_cast<int>(lines.size());
  if (line > count) return AddLine(block);
  if (line < 1 || IsFirstRateLine(block, line)) return false;
  if (count >= b.capacity) {
    CurrentReporter().Message(kOutOfSpaceMessage);
    return false;
  }
  if (!RoomForLines(1)) {
    CurrentReporter().Message(kLineMemoryMessage);
    return false;
  }
  LineRecord fresh;
  if (copy) {
    fresh = lines[line - 1];
  } else {
    InitNewLine(block, fresh);
  }
  lines.insert(lines.begin() + (line - 1), fresh);
  Changed(block);
  RedrawBlock(block);
  return true;
}

bool CopyWithIncrement(BlockId block, int line, int n) {
  const BlockRecord b = BlockInfo(block);
  auto& lines = LinesOf(block);
  const int count = static_cast<int>(lines.size());
  if (b.id == 0 || line < 1 || line > count) return false;
  // The request is cut to the room left: were the limit 100 with 98 lines in use, asking for 5
  // would give 2. Zero or less then ends the call without a message.
  n = std::min(n, kMaxLines - count);
  if (n < 1) return false;
  // A single copy goes in with its date unchanged, so it needs no valid date.
  if (n == 1) return InsertLine(block, line, /*copy=*/true);
  const ColumnId dateColumn = b.firstColumn;
  const DateRead start = ReadDate(block, line, dateColumn);
  if (ColumnInfo(dateColumn).type != ColumnType::kDate || !IsGiven(start.state) ||
      !ValidMonth(start.date) || IsOpenDate(start.date)) {
    CurrentReporter().Message(kNoValidDateMessage);
    return false;
  }
  if (count + n > kMaxLines) {
    CurrentReporter().Message("Not enough room for " + std::to_string(n) +
                              " more lines in data block.");
    return false;
  }
  if (!RoomForLines(n)) {
    CurrentReporter().Message(kLineMemoryMessage);
    return false;
  }
  const int slot = CellSlot(block, dateColumn);
  const int frequency = DefaultPerYear();
  std::vector<LineRecord> copies;
  LineRecord next = lines[line - 1];
  for (int i = 0; i < n; ++i) {
    // Each copy steps on from the one before, so the third lies three periods after the source
    // line. The day passed is the source line's, not that of the previous copy.
    StepDate(next.cells[slot].date, frequency, start.date.day, /*backward=*/false);
    copies.push_back(next);
  }
  // The copies go in directly below the source line, in one insertion, so later lines are shifted
  // only once.
  lines.insert(lines.begin() + line, copies.begin(), copies.end());
  Changed(block);
  RedrawBlock(block);
  return true;
}

void CopyLineCommand(BlockId block, int line) {
  if (!HasConsole()) return;
  Console& console = TheConsole();
  const SavedRegion row25 = console.Buffer().Save(kScreenRows, 1, kScreenRows, kScreenCols);
  const int cursorRow = console.CursorRow(), cursorCol = console.CursorCol();
  const std::string prompt = kCopyPrompt;
  console.Buffer().Fill(kScreenRows, 1, kScreenRows, kScreenCols, ' ', Pick(kStatusAttr));
  console.Buffer().PutText(kScreenRows, 1, prompt, Pick(kStatusAttr));
  console.SetCursor(kScreenRows, static_cast<int>(prompt.size()) + 1);
  const NumberList answer = ReadNumbers(1, /*integers=*/true);
  // Row and cursor are put back before the answer is judged, so a cancelled prompt leaves the
  // screen as it was.
  console.Buffer().Restore(row25);
  console.SetCursor(cursorRow, cursorCol);
  if (answer.cancelled || answer.found != 1 || answer.values.empty()) return;
  CopyWithIncrement(block, line, static_cast<int>(answer.values[0]));
}

void DeleteLine(BlockId block, int line) {
  auto& lines = LinesOf(block);
  const BlockRecord b = BlockInfo(block);
  if (b.id == 0 || line < 1 || line > static_cast<int>(lines.size())) return;
  if (IsFirstRateLine(block, line)) {
    // This line cannot be removed, so only the columns after the effective date are emptied.
    for (ColumnId c = kEffectiveDate + 1; c <= b.lastStoredColumn; ++c) {
      if (Cell* cell = FindCell(block, line, c)) EmptyCell(*cell);
    }
  } else {
    lines.erase(lines.begin() + (line - 1));
    // A fixed block always holds the lines it shows.
    if (!b.scrolls) {
      lines.emplace_back();
      InitNewLine(block, lines.back());
    }
    const int offset = ScrollOffset(block);
    // The window may show at most one empty line after the last. With 10 rows, 14 lines left and
    // offset 6, 16 exceeds 15, so the offset drops to 5.
    if (offset > 0 && offset + b.rows > static_cast<int>(lines.size()) + 1) {
      SetScrollOffset(block, std::max(0, static_cast<int>(lines.size()) + 1 - b.rows));
    }
  }
  Changed(block);
  RedrawBlock(block);
}

void BlankLine(BlockId block, int line) {
  LineRecord* record = FindLine(block, line);
  if (record == nullptr) return;
  // The record is reset in place, so the lines below keep their numbers.
  InitNewLine(block, *record);
  Changed(block);
  RedrawLine(block, line - ScrollOffset(block));
}

void ClearComputed(BlockId block, int line) {
  LineRecord* record = FindLine(block, line);
  if (record == nullptr) return;
  const BlockRecord b = BlockInfo(block);
  for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
    const int slot = CellSlot(block, c);
    // A column that shares the previous slot names a cell this loop has already handled.
    if (slot < 0 || ColumnInfo(c).SharesPreviousSlot()) continue;
    Cell& cell = record->cells[slot];
    // Only calculated results are reset; cells in any other state keep their content.
    if (cell.state != CellState::kComputed) continue;
    if (!StoreDefault(cell, c)) EmptyCell(cell);
    DrawRateGroup(block, line, c);
  }
}

void ClearBlock(BlockId block, bool freeLines) {
  const BlockRecord b = BlockInfo(block);
  if (b.id == 0) return;
  if (freeLines) {
    BlockLines& lines = TheCellStore().Block(block);
    lines.lines.clear();
    lines.offset = 0;
    if (!b.scrolls) EnsureLines(block, b.rows);
    Changed(block);
  }
  // Without freeLines only this blanking of the shown rows happens, and the stored lines survive.
  for (int row = 1; row <= b.rows; ++row) {
    for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) BlankCell(b.topRow + row, c);
  }
  if (freeLines) UpdateBlockScrollBar(block);
}

void ClearScreenData(ScreenKind screen) {
  DropEntry();
  ClearBlinkingCell();
  const BlockId last = screen == kPVL ? 4 : LastBlock(screen);
  for (BlockId block = FirstBlock(screen); block <= last; ++block) {
    TheCellStore().Block(block) = BlockLines{};
  }
  if (screen == kPVL) {
    TheCellStore().HeldRateTable() = BlockLines{};
    if (!CurrentLayout().variableRate) EnsureLines(kRateTable, 1);
  }
  if (screen == kAMZ) {
    // The extended blocks keep lines too, shown or not.
    for (BlockId block = 10; block <= 15; ++block) TheCellStore().Block(block) = BlockLines{};
  }
  ClearFlagsOnScreenClear(screen);
}

}  // namespace kvx
