// A worksheet with nothing on it, a headless console showing one screen and a reporter
// that records what the cells report.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/clipboard.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_reset.h"

namespace kvx {

class CellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousConsole_ = InstallConsole(&console_);
    ResetWorksheetGlobals();
    ResetClipboard();
    ResetCellDrawing();
    SetColorDisplay(true);
    Show(kPVL);
  }
  void TearDown() override {
    ForgetBlockScrollBars();
    InstallConsole(previousConsole_);
  }
  void Show(ScreenKind screen) {
    SetDrawnScreen(screen);
    ForgetBlockScrollBars();
  }
  // The screen text of a cell's area.
  std::string Shown(int row, ColumnId column) {
    const ColumnRecord c = ColumnInfo(column);
    return console_.Buffer().RowText(row, c.left, c.right);
  }
  uint8_t AttrAt(int row, ColumnId column) {
    return console_.Buffer().Get(row, ColumnInfo(column).left).attr;
  }

  HeadlessConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};

 private:
  Console* previousConsole_ = nullptr;
};

}  // namespace kvx
