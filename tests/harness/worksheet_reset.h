// The worksheet's globals put back as a fresh run has them, so that no test sees what an
// earlier one left behind.
#pragma once

#include "fincore/calc_flags.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

// No lines, the built-in settings, the start-up layout, no flags, no pending entry.
inline void ResetWorksheetGlobals() {
  ResetCellStore();
  ResetSettingsInForce();
  ResetLayout();
  ResetWorksheetFlags();
  ResetCalcFlags();
  DropEntry();
}

// Nothing kept from an earlier drawing: no blinking cell, no scroll bars, output shown.
inline void ResetCellDrawing() {
  ClearBlinkingCell();
  ForgetBlockScrollBars();
  SetScreenOutputSuppressed(false);
}

}  // namespace kvx
