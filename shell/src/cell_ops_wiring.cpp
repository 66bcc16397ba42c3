/*
 * Fills the shell's table of cell operations with functions that work on the cell under the
 * cursor. The table's cell functions take no cell argument, so the wrappers get block, line,
 * column and position from Here() and hand them to the worksheet code. After typing, TypeKey sends
 * the resulting position back to the screen through PlaceCursor. The cursor, entry buffer and
 * clipboard are shared state reached through accessors, so nothing is cached here.
 */
#include "shell/cell_ops_wiring.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_marks.h"
#include "worksheet/clipboard.h"
#include "worksheet/entry_buffer.h"
#include "windows/scroll_bar.h"
#include "worksheet/settings_line.h"

namespace kvx {

namespace {

// The cell under the key loop's cursor, with the cursor's place inside it.
CellCursor Here() {
  const WorksheetCursor& cur = TheCursor();
  const ColumnRecord col = ColumnInfo(cur.column);
  // The position counts from the column's left edge: x 14 in a column starting at 10 gives 4.
  return CellCursor{cur.block, cur.Line(), cur.column, cur.x - col.left};
}

// Reverses the subtraction in Here() and holds the result at the right edge: in a column from 10
// to 17, position 8 would be x 18 and becomes 17. The row stays the cursor's own, since c.line is
// not used.
void PlaceCursor(const CellCursor& c) {
  const ColumnRecord col = ColumnInfo(c.column);
  int x = col.left + c.pos;
  if (x > col.right) x = col.right;
  TheCursor().x = x;
  TheConsole().SetCursor(TheCursor().row, x);
}

bool TypeKey(KeyCode key) {
  CellCursor c = Here();
  TypeResult r = TypeIntoCell(c, key, TheConsole().InsertState());
  if (r == TypeResult::kToPreviousColumn) return true;  // the key loop moves left itself
  PlaceCursor(c);
  return r != TypeResult::kRefused;
}

bool Commit() { return !EntryFailed(CommitPendingEntry()); }

bool Pending() {
  const EntryBuffer& e = TheEntryBuffer();
  // An entry that was refused does not count as pending, even while the buffer is active.
  return e.active && !e.refused;
}

void BlankText() { DeleteInCell(Here(), true); }
void DeleteChar() { DeleteInCell(Here(), false); }

// The cell editor knows Backspace as a key of its own.
void Backspace() { TypeKey(KeyCode{8, 14}); }

void MarkHereUnknown() {
  const CellCursor c = Here();
  MarkUnknown(c.block, c.line, c.column);
}

void HardenHere() {
  const CellCursor c = Here();
  Harden(c.block, c.line, c.column);
}

void CopyHere() {
  const CellCursor c = Here();
  MemoryCopy(c.block, c.line, c.column);
}

void PasteHere() {
  const CellCursor c = Here();
  MemoryPaste(c.block, c.line, c.column);
}

double MemoryNow() { return TheClipboard().value; }

int StepChoiceHere() {
  const CellCursor c = Here();
  const int count = ChoiceCount(c.column);
  // Leaving here for a column without choices also keeps the remainder below from dividing by
  // zero.
  if (count <= 0) return 0;
  // Wraps round after the last choice: with 3 choices, 2 is followed by (2 + 1) % 3 = 0.
  const int next = (ReadChoice(c.block, c.line, c.column) + 1) % count;
  WriteChoice(c.line, c.column, CellState::kInput, static_cast<uint8_t>(next));
  return next;
}

bool ScrollBarPress(int row, int col) {
  const ScreenKind screen = TheCursor().screen;
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b) {
    ScrollBar* bar = BlockScrollBar(b);
    if (bar == nullptr || !bar->visible || !bar->mouseArea) continue;
    // Both ends belong to the bar: one from row 5 to row 12 takes presses on 5 and on 12. The
    // first bar that is hit decides the result, and false is returned when none is.
    if (col != bar->column || row < bar->top || row > bar->bottom) continue;
    MouseEvent press;
    press.row = row;
    press.col = col;
    press.button = MouseButton::kLeft;
    press.pressed = true;
    return HandleScrollBarPress(*bar, press);
  }
  return false;
}

std::string SettingsSummary() { return SettingsLineText(TheCursor().screen); }

}  // namespace

void WireCellOps() {
  CellOps& ops = TheCellOps();
  ops.clearStop = &BeginKeyCommand;
  ops.typeKey = &TypeKey;
  ops.commitEntry = &Commit;
  ops.entryPending = &Pending;
  ops.blankCellText = &BlankText;
  ops.deleteChar = &DeleteChar;
  ops.backspace = &Backspace;
  ops.markUnknown = &MarkHereUnknown;
  ops.harden = &HardenHere;
  ops.memoryCopy = &CopyHere;
  ops.memoryPaste = &PasteHere;
  ops.showMemory = &ShowMemory;
  ops.memoryValue = &MemoryNow;
  ops.stepChoice = &StepChoiceHere;
  ops.scrollBarPress = &ScrollBarPress;
  ops.settingsLine = &SettingsSummary;
}

}  // namespace kvx
