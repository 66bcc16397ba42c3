// An amortization loan typed into the AMZ screen's cells on a headless console, and its
// table run with the output options already chosen, as Ctrl-T runs it. Each test gets a
// fresh directory for the files the table writes.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_screen.h"
#include "amortization/amz_table.h"
#include "files/file_places.h"
#include "tables/table_options.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_reset.h"

namespace kvx {

// Keeps the screen as it stood each time the program waited for a key.
class ShotConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenLines());
    return HeadlessConsole::ReadEvent();
  }
  std::vector<std::vector<std::string>> shots;
};

inline std::string SupportBuildDir() {
  const char* bin = std::getenv("KVX_BINARY_DIR");
  return bin != nullptr ? std::string(bin) + "/share/kalvix/" : std::string();
}

class AmortizationTableOut : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-amzt-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    dir_ += '/';
    previous_ = InstallConsole(&console_);
    ResetWindowStack();
    ResetWorksheetGlobals();
    SettingsInForce().commas = 1;
    SetSupportDirectory(SupportBuildDir());
    TheAmzHooks() = AmzHooks{};
    WireAmzTables();
    PaintAmzScreen(false);
    for (const auto& [column, text] : LoanCells()) {
      BeginKeyCommand();
      ASSERT_FALSE(EntryFailed(AcceptEntry(8, 1, column, text))) << column;
    }
    BeginKeyCommand();
    SetWorksheetFlag(kFlagCalcRequested);
    CalculateAmortization(0);
    ASSERT_FALSE(CalcStopped());
    ClearWorksheetFlag(kFlagCalcRequested);
  }
  using LoanCell = std::pair<ColumnId, const char*>;
  // Amount, loan date, rate, first payment, number of payments, payments a year, payment.
  virtual std::vector<LoanCell> LoanCells() const {
    return {{50, "50000"}, {51, "12/1/26"}, {52, "13.25"}, {53, "1/1/27"}, {54, "300"}, {56, "12"}, {57, "573.35"}};
  }

  void TearDown() override {
    TheTableOptions() = TableOptions{};
    TheAmzHooks() = AmzHooks{};
    ResetWindowStack();
    InstallConsole(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Ctrl-T with the options already chosen: a yearly subtotal after each December.
  void Table(DestinationKind kind, const std::string& path, char summary = 'Y') {
    TableOptions& o = TheTableOptions();
    o.forced = ForcedDestination::kNoDialog;
    o.summary = summary;
    o.month = 12;
    o.kind = kind;
    o.path = path;
    BeginKeyCommand();
    CalculateAmortization(2);
  }

  std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string dir_;
  ShotConsole console_;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};
  Console* previous_ = nullptr;
};

}  // namespace kvx
