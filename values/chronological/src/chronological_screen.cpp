/*
 * Connects the chronological worksheet to the screen table through paint, enter and command
 * callbacks registered under kCHR. A finished line moves the cursor to the cell ChronEnterMove
 * picks, after a calculation if one is requested by flag. Other command codes run the calculation
 * and move no cursor here.
 */
#include "chronological/chronological_screen.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "chronological/chronological_calc.h"
#include "chronological/chronological_enter.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/catalogue_frame.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "windows/menu_bar.h"
#include "worksheet/rate_label.h"
#include "worksheet/cell_at_cursor.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

void Paint(bool) {
  PaintWorksheetScreen(kCHR, false);
  RateKindLabel(kCHR);
  TheConsole().Flush();
}

void Enter() { SetDrawnScreen(kCHR); }

bool HoldsTypedCell() {
  for (const LineRecord& line : TheCellStore().Block(kChronBlock).lines)
    for (const Cell& cell : line.cells)
      if (cell.state == CellState::kInput) return true;
  return false;
}

void Command(int code) {
  // The calculation stands first in the condition below so that it runs for each of these codes;
  // the tests after it only decide whether to report.
  if (code != kScreenLineDone) {
    // The calculate key that found nothing on a worksheet holding data says so.
    if (CalculateChronological() && code == kScreenCalculate && CalculateKeyPressed() && HoldsTypedCell() &&
        !ScreenHoldsComputed(kCHR))
      ReportInsufficient("principal");
    return;
  }
  const CellPlace at = CellAtCursor(kChronBlock, kChronBlock);
  // Calculating before ChronEnterMove lets the move take account of computed cells; a failed
  // calculation leaves the cursor where it is.
  if (TestWorksheetFlag(kFlagCalcRequested) && !CalculateChronological()) return;
  if (at.block == 0) return;
  const ChronCursorMove to = ChronEnterMove(at.column, at.line);
  CurrentReporter().MoveCursor(to.column, to.line);
}

}  // namespace

void RegisterChronologicalScreen() {
  RegisterScreenEntry(kCHR, ScreenEntry{&Paint, &Enter, nullptr, &Command});
}

}  // namespace kvx
