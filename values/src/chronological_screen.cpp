/*
 * Connects the chronological worksheet screen to the shared screen entries, through which
 * painting, entering and commands reach it. When a line is finished, the command handler turns the
 * console cursor into a column and line, recalculates if that was requested, and moves on from
 * that cell. Any other command code only recalculates.
 */
#include "values/chronological_screen.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "values/chronological_calc.h"
#include "values/chronological_enter.h"
#include "worksheet/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/catalogue_frame.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/menu_bar.h"
#include "worksheet/rate_label.h"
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

// The cell under the console's cursor: the key loop keeps the cursor in the current cell.
bool CursorCell(int& column, int& line) {
  const BlockRecord b = BlockInfo(kChronBlock);
  const int row = TheConsole().CursorRow(), x = TheConsole().CursorCol();
  if (row <= b.topRow || row > b.bottomRow) return false;
  for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
    const ColumnRecord col = ColumnInfo(c);
    if (x >= col.left && x <= col.right) {
      column = c;
      line = row - b.topRow + ScrollOffset(kChronBlock);
      return true;
    }
  }
  return false;
}

void Command(int code) {
  if (code != kScreenLineDone) {
    CalculateChronological();
    return;
  }
  int column = 0, line = 0;
  // Read before the calculation, so the move starts from the finished cell wherever the
  // calculation leaves the cursor.
  const bool onCell = CursorCell(column, line);
  if (TestWorksheetFlag(kFlagCalcRequested) && !CalculateChronological()) return;
  if (!onCell) return;
  const ChronCursorMove to = ChronEnterMove(column, line);
  CurrentReporter().MoveCursor(to.column, to.line);
}

}  // namespace

void RegisterChronologicalScreen() {
  RegisterScreenEntry(kCHR, ScreenEntry{&Paint, &Enter, nullptr, &Command});
}

}  // namespace kvx
