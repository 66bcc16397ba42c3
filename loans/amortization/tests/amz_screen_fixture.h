// The amortization screen on a headless console with an empty worksheet, the built-in
// settings and a reporter that records what the calculation shows. Values are typed the
// way the cell editor commits them, and commands are sent as the key loop sends them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_screen.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_reset.h"

namespace kvx {

class AmzScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousConsole_ = InstallConsole(&console_);
    ResetWorksheetGlobals();
    ResetCellDrawing();
    TheAmzHooks() = AmzHooks{};
    Paint(true);
  }
  void TearDown() override {
    TheAmzHooks() = AmzHooks{};
    ForgetBlockScrollBars();
    InstallConsole(previousConsole_);
  }

  void Paint(bool colour) {
    SetColorDisplay(colour);
    ForgetBlockScrollBars();
    PaintAmzScreen(false);
  }

  // The cell editor's commit of typed text (block 8 or 9, line 1).
  void Type(ColumnId column, const std::string& text) {
    BeginKeyCommand();
    ASSERT_FALSE(EntryFailed(AcceptEntry(BlockOfColumn(column), 1, column, text))) << column;
  }
  // The key loop asks for a calculation before each command and drops the request once a
  // command did not stop; code 0 comes as the calculate key.
  void Command(int code) {
    BeginKeyCommand();
    SetWorksheetFlag(kFlagCalcRequested);
    SetCalculateKeyPressed(code == kScreenCalculate);
    CalculateAmortization(code);
    SetCalculateKeyPressed(false);
    if (!CalcStopped()) ClearWorksheetFlag(kFlagCalcRequested);
  }

  // What a cell shows on the loan line (row 6) or the payoff line (row 22).
  std::string Shown(ColumnId column) {
    const ColumnRecord c = ColumnInfo(column);
    return console_.Buffer().RowText(BlockInfo(c.block).bottomRow, c.left, c.right);
  }
  uint8_t Look(ColumnId column) {
    const ColumnRecord c = ColumnInfo(column);
    return console_.Buffer().Get(BlockInfo(c.block).bottomRow, c.left).attr;
  }
  CellState State(ColumnId column) {
    const Cell* cell = FindCell(BlockOfColumn(column), 1, column);
    return cell == nullptr ? CellState::kEmpty : cell->state;
  }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};

 private:
  Console* previousConsole_ = nullptr;
};

}  // namespace kvx
