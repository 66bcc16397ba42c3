#include "mortgage/mortgage_screen.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "mortgage/mortgage_calc.h"
#include "mortgage/mortgage_compare.h"
#include "mortgage/mortgage_what_if.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/catalogue_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "windows/menu_bar.h"
#include "worksheet/line_ops.h"
#include "worksheet/rate_label.h"
#include "worksheet/cell_at_cursor.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"
#include "worksheet/settings_line.h"

namespace kvx {

namespace {

void Paint(bool) {
  PaintWorksheetScreen(kMTG, false);
  RateKindLabel(kMTG);
  TheConsole().Flush();
}

void Enter() { SetDrawnScreen(kMTG); }

void Repaint() {
  Paint(false);
  SettingsLine(kMTG);
  TheConsole().Flush();
}


// Enter: only the cursor's line is calculated; a typed down payment or cash leads on to
// the term, since the amount borrowed between them has just been filled in.
void LineDone(const CellPlace& at) {
  ClearComputed(kMortgageBlock, at.line);
  CalculateMortgageLine(at.line);
  const bool stopped = CalcStopped();
  RedisplayScreen(kMTG);
  if (stopped) return;
  const bool downTyped = (at.column == kMtgDown || at.column == kMtgCash) &&
                         ReadNumber(kMortgageBlock, at.line, at.column).state == CellState::kInput;
  if (downTyped) return CurrentReporter().MoveCursor(kMtgYears, at.line);
  if (at.column < kMtgBalloonAmount) return CurrentReporter().MoveCursor(at.column + 1, at.line);
  CurrentReporter().MoveCursor(kMtgPrice, at.line + 1);
}

void Command(int code) {
  const CellPlace at = CellAtCursor(kMortgageBlock, kMortgageBlock);
  switch (code) {
    case kScreenLineDone:
      if (at.line > 0) LineDone(at);
      return;
    case kScreenCompareApr:
      CompareAprCommand(at.line);
      Repaint();  // the letters beside the lines go
      return;
    case kScreenTable:
      if (at.line == 0 || FindLine(kMortgageBlock, at.line) == nullptr) {
        CurrentReporter().Message("Move cursor to a line containing data, then press <Ctrl-T> again.");
        return;
      }
      WhatIfTable(at.line, at.row);
      Repaint();  // the column numbers over the headings go
      return;
    default: {
      // The calculate key says what the first line it could do nothing with lacks.
      std::string_view shortOf;
      for (int line = 1; line <= LineCount(kMortgageBlock) && shortOf.empty(); ++line)
        shortOf = MortgageLineShortOf(line);
      CalculateMortgages();
      if (!shortOf.empty() && CalculateKeyPressed()) ReportInsufficient(shortOf);
      return;
    }
  }
}

}  // namespace

void RegisterMortgageScreen() {
  RegisterScreenEntry(kMTG, ScreenEntry{&Paint, &Enter, nullptr, &Command});
}

}  // namespace kvx
