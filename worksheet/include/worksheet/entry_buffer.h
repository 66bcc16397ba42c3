// The entry being typed into a cell. Typing edits this buffer, not the cell: the value is
// stored only when the entry is committed, and a refused entry stays shown, blinking, until
// the cell is typed into again or changed. Only one cell is ever being edited.
#pragma once
#include <string>

#include "worksheet/catalogue.h"

namespace kvx {

struct EntryBuffer {
  bool active = false;   // the buffer is shown in its cell
  bool refused = false;  // the column check refused it: shown blinking, no longer pending
  BlockId block = 0;
  int line = 0;
  ColumnId column = 0;
  std::string text;      // exactly the cell's width
  char previousKey = 0;  // the per-year keys read the key before
  // The last key filled the cell's last place and the cursor has not moved since: a
  // further key has no room, and the entry is refused rather than changed.
  bool full = false;
};

EntryBuffer& TheEntryBuffer();
// The buffer when it is shown in this cell, else null.
const EntryBuffer* EntryOnCell(BlockId block, int line, ColumnId column);
// Forgets the buffer (and the pending bit).
void DropEntry();
// Forgets the buffer when it belongs to this cell (the cell's value changed under it).
void DropEntryOnCell(BlockId block, int line, ColumnId column);

}  // namespace kvx
