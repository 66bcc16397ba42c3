// Typing into a worksheet cell and committing what was typed. Keys edit the entry buffer
// of the cell (shown in the Input look); the value is stored only when the entry is
// committed, through the column's own entry rule and check. A refused value leaves the
// cell unstored and blinking, with the 220 Hz tone.
#pragma once
#include <string_view>

#include "console/key.h"
#include "worksheet/catalogue.h"

namespace kvx {

// Where the cursor stands: the cell and the place within it (0 = its first position).
struct CellCursor {
  BlockId block = 0;
  int line = 0;
  ColumnId column = 0;
  int pos = 0;
};

enum class TypeResult : uint8_t {
  kEdited,            // the key changed the entry
  kStored,            // the key stored a value at once ("T" today, "." the open end)
  kRefused,           // the key is not taken in this cell
  kToPreviousColumn,  // Backspace at the cell's first position
};

// One key typed into the cell under the cursor; the cursor's place moves with it.
// insertMode is the keyboard's Insert state.
TypeResult TypeIntoCell(CellCursor& cursor, KeyCode key, bool insertMode);
// Del in the cell: deletes the character at the cursor (blanks it in a date cell); at the
// first position, or with wholeCell, blanks the whole cell.
void DeleteInCell(const CellCursor& cursor, bool wholeCell);

enum class EntryResult : uint8_t {
  kNothing,     // no entry was pending
  kStored,      // stored as Input
  kEmptied,     // an empty entry emptied the cell
  kUnreadable,  // not a number (or not a date): left as typed
  kRefused,     // the column check refused it: the cell blinks and the stop flag is set
};
inline bool EntryFailed(EntryResult r) {
  return r == EntryResult::kUnreadable || r == EntryResult::kRefused;
}

// Commits `text` as the entry of a cell. A failure sounds the refusal tone (the caller
// need not beep again) and keeps the cursor's cell.
EntryResult AcceptEntry(BlockId block, int line, ColumnId column, std::string_view text);
// The key loop's commit before a command that moves, calculates or saves: runs AcceptEntry
// on the pending entry when one is pending and its cell does not show the Computed look;
// the pending bit is cleared in every case.
EntryResult CommitPendingEntry();

// True when the cell shows the Computed look (a computed value, or the "?" mark).
bool CellShowsComputedLook(BlockId block, int line, ColumnId column);

// The refusal tone.
void RefusalTone();

}  // namespace kvx
