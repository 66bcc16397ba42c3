/*
 * Clears a screen's data while keeping one copy that can be put back. The data-change count taken
 * after the clear guards the copy: once the count moves, the copy is no longer offered. Only the
 * latest clear is kept, whichever screen it was for.
 */
#include "worksheet/cleared_screen.h"

#include <optional>
#include <vector>

#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

struct Kept {
  ScreenKind screen = kNoScreen;
  uint32_t changes = 0;  // the data-change count right after the clear
  bool unsaved = false;
  CatalogueLayout layout;
  std::vector<std::pair<BlockId, BlockLines>> blocks;
  BlockLines heldRateTable;
};

std::optional<Kept>& TheKept() {
  static std::optional<Kept> kept;
  return kept;
}

// Every block whose lines the clear frees: the present value screen's fourth block and the
// amortization screen's option blocks count whether they are shown or not.
std::pair<BlockId, BlockId> ClearedBlocks(ScreenKind screen) {
  if (screen == kPVL) return {1, 4};
  if (screen == kAMZ) return {8, 15};
  return {FirstBlock(screen), LastBlock(screen)};
}

}  // namespace

void ClearScreenKeepingIt(ScreenKind screen) {
  Kept k;
  k.screen = screen;
  // The unsaved state, layout and lines are all taken before ClearScreenData runs, since
  // afterwards they may no longer be there.
  k.unsaved = ScreenUnsaved(screen);
  k.layout = CurrentLayout();
  const auto [first, last] = ClearedBlocks(screen);
  for (BlockId b = first; b <= last; ++b) k.blocks.emplace_back(b, TheCellStore().Block(b));
  if (screen == kPVL) k.heldRateTable = TheCellStore().HeldRateTable();
  ClearScreenData(screen);
  // Read any earlier, the clear's own effect on the count could make the copy look stale at once.
  k.changes = DataChangeCount();
  TheKept() = std::move(k);
}

bool ClearedScreenKept(ScreenKind screen) {
  const std::optional<Kept>& k = TheKept();
  return k && k->screen == screen && k->changes == DataChangeCount();
}

bool RestoreClearedScreen(ScreenKind screen) {
  if (!ClearedScreenKept(screen)) return false;
  Kept k = std::move(*TheKept());
  // Emptied before the data goes back, so one clear can be restored only once.
  TheKept().reset();
  for (auto& [block, lines] : k.blocks) TheCellStore().Block(block) = std::move(lines);
  if (screen == kPVL) {
    TheCellStore().HeldRateTable() = std::move(k.heldRateTable);
    SetVariant(kPVL, k.layout.variableRate);
  }
  if (screen == kAMZ) SetVariant(kAMZ, k.layout.extendedOptions);
  if (screen == kRBT) SetLoanMethod(k.layout.loanMethod);
  // Marked only if it was unsaved before the clear, so that restoring saved data does not count as
  // a change.
  if (k.unsaved) MarkDataChanged(screen);
  return true;
}

void ForgetClearedScreen() { TheKept().reset(); }

}  // namespace kvx
