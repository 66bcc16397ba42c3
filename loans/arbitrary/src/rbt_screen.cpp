#include "arbitrary/rbt_screen.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "arbitrary/rbt_calc.h"
#include "arbitrary/rbt_enter.h"
#include "arbitrary/rbt_ledger.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

void Paint(bool variant) {
  // The layout is the one of the method the origination holds: a file, a cleared screen
  // or the origination line made just now with the method last chosen may bring another.
  EnsureFixedLines(kRBT);
  SetLoanMethod(ReadChoice(kRbtOriginationBlock, 1, kRbtMethod));
  PaintWorksheetScreen(kRBT, variant);
}

// The cell under the console's cursor (the key loop keeps it in the current cell): its
// column and its line within its block; column 0 off the blocks.
struct Place {
  ColumnId column = 0;
  int line = 0;
};
Place CursorPlace() {
  if (!HasConsole()) return {};
  const int row = TheConsole().CursorRow(), x = TheConsole().CursorCol();
  for (BlockId id : {kRbtOriginationBlock, kRbtLedgerBlock}) {
    const BlockRecord b = BlockInfo(id);
    if (row <= b.topRow || row > b.bottomRow) continue;
    for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) {
      const ColumnRecord col = ColumnInfo(c);
      if (x >= col.left && x <= col.right) return {c, row - b.topRow + ScrollOffset(id)};
    }
  }
  return {};
}

void LineDone() {
  const Place at = CursorPlace();
  if (TestWorksheetFlag(kFlagCalcRequested)) {
    CalculateLedger();
    // A refused cell has taken the cursor already.
    if (CalcStopped()) return;
  }
  const RbtCursorMove to = RbtEnterMove(at.column, at.line, CurrentLayout());
  if (to.column != 0) CurrentReporter().MoveCursor(to.column, to.line);
}

// The calculate key on a worksheet that holds a loan but no line it can carry the balance
// through says so.
void CalculateCommand() {
  const RbtLedger ledger = CalculateLedger();
  if (CalcStopped() || ledger.lines > 0 || !CalculateKeyPressed()) return;
  const bool amountTyped = ReadNumber(kRbtOriginationBlock, 1, kRbtAmount).state == CellState::kInput;
  if (amountTyped || LineCount(kRbtLedgerBlock) > 0) ReportInsufficient("balance");
}

}  // namespace

void CalculateArbitraryLoan(int code) {
  switch (code) {
    case kScreenCalculate: CalculateCommand(); return;
    case kScreenLineDone: LineDone(); return;
    case kScreenTable: LedgerTableCommand(); return;
    default: return;
  }
}

void RegisterRbtScreen() {
  RegisterScreenEntry(kRBT, ScreenEntry{&Paint, nullptr, nullptr, &CalculateArbitraryLoan});
}

}  // namespace kvx
