// Two marks the user puts on a cell. Hardening (H) turns the value a cell shows into an
// input, so that the next calculation takes it as given. Marking unknown (? or U) empties
// the cell and shows "?" in it, asking the next calculation for that value.
#pragma once
#include "worksheet/catalogue.h"
#include "worksheet/cell_entry.h"

namespace kvx {

// Commits what the cell shows as its entry; not for output-only or choice columns.
EntryResult Harden(BlockId block, int line, ColumnId column);
// Not for never-unknown columns. False when the cell was not marked.
bool MarkUnknown(BlockId block, int line, ColumnId column);

}  // namespace kvx
