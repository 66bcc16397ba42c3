// The arbitrary loan screen on a headless console with an empty worksheet, the built-in
// settings (360 basis) and a reporter that records what the calculation shows. Cells are
// put in as the cell editor commits them (state Input).
#pragma once
#include <gtest/gtest.h>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "arbitrary/rbt_calc.h"
#include "arbitrary/rbt_ledger.h"
#include "arbitrary/rbt_screen.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_reset.h"

namespace kvx {

class RbtFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousConsole_ = InstallConsole(&console_);
    ResetWorksheetGlobals();
    ResetCellDrawing();
    SetColorDisplay(true);
    SetDrawnScreen(kRBT);
    TheRbtHooks() = RbtHooks{};
    RegisterRbtScreen();
  }
  void TearDown() override {
    TheRbtHooks() = RbtHooks{};
    ClearScreenEntries();
    ForgetBlockScrollBars();
    ResetCalcFlags();
    InstallConsole(previousConsole_);
  }

  // The origination; a method with a payment schedule gets monthly from 1 February 2024.
  static void Originate(int method, double amount = 10000, CalDate date = MakeDate(2024, 1, 1),
                        double rate = 0.12) {
    WriteNumber(1, kRbtAmount, CellState::kInput, amount);
    WriteDate(1, kRbtLoanDate, CellState::kInput, date);
    WriteNumber(1, kRbtLoanRate, CellState::kInput, rate);
    WriteChoice(1, kRbtMethod, CellState::kInput, static_cast<uint8_t>(method));
    SetLoanMethod(method);
    if (MethodHasSchedule(method)) {
      WriteNumber(1, kRbtPerYear, CellState::kInput, 12);
      WriteDate(1, kRbtFirstScheduled, CellState::kInput, MakeDate(2024, 2, 1));
    }
  }
  // A payment line given by its payment (or, with byBalance, by its new balance).
  static void Line(int line, CalDate date, double amount, bool byBalance = false) {
    WriteDate(line, kRbtDate, CellState::kInput, date);
    WriteNumber(line, byBalance ? kRbtNewBalance : kRbtPayment, CellState::kInput, amount);
  }
  static NumberRead At(int line, ColumnId c) { return ReadNumber(kRbtLedgerBlock, line, c); }

  // The key loop asks for a calculation before each command and drops the request once a
  // command did not stop.
  void Command(int code) {
    SetWorksheetFlag(kFlagCalcRequested);
    SetCalculateKeyPressed(code == kScreenCalculate);  // code 0 comes as the calculate key
    SendScreenCommand(kRBT, code);
    SetCalculateKeyPressed(false);
    if (!CalcStopped()) ClearWorksheetFlag(kFlagCalcRequested);
  }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};

 private:
  Console* previousConsole_ = nullptr;
};

}  // namespace kvx
