#include "worksheet/entry_buffer.h"

#include "worksheet/cell_store.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {
EntryBuffer g_entry;
}

EntryBuffer& TheEntryBuffer() { return g_entry; }

const EntryBuffer* EntryOnCell(BlockId block, int line, ColumnId column) {
  const EntryBuffer& e = g_entry;
  return e.active && e.block == block && e.line == line && e.column == column ? &e : nullptr;
}

void DropEntry() {
  g_entry = EntryBuffer{};
  ClearWorksheetFlag(kFlagEntryPending);
}

void DropEntryOnCell(BlockId block, int line, ColumnId column) {
  // Any column of a shared rate slot changes the slot under the others.
  const EntryBuffer& e = g_entry;
  if (e.active && e.block == block && e.line == line &&
      CellSlot(block, e.column) == CellSlot(block, column)) {
    DropEntry();
  }
}

}  // namespace kvx
