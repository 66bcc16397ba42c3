// A headless console, a fresh worksheet, the built-in settings with their directories in a
// private temporary directory, and a reporter that records messages and answers questions
// from a script: what the print and table tests share.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/headless_console.h"
#include "fincore/recording_reporter.h"
#include "files/file_places.h"
#include "print/output_engine.h"
#include "print/printer_check.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"

namespace kvx {

// While a test runs, the installed console and reporter are members of this object, so TearDown
// has to put the previous ones back before it is destroyed.
class PrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/kvx-print-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    // Path and the tests append names directly, so the closing slash is required.
    dir_ += '/';
    previousConsole_ = InstallConsole(&console_);
    previousReporter_ = InstallReporter(&reporter_);
    ResetWindowStack();
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetPrinterCheckCount();
    SetPrinterCheckIo({});
    SetDrawnScreen(kNoScreen);
    // Clears the line count and page left in the shared channel by an earlier test.
    TheOutput() = OutputChannel{};
    TheTableOptions() = TableOptions{};
    FreeViewer();
    SettingsInForce().networkPath.Set(dir_);
    SetDataDirectory(dir_);
    SettingsInForce().wordProcessorPath.Set(dir_);
    SettingsInForce().spreadsheetPath.Set(dir_);
    SetSupportDirectory(dir_);
  }
  void TearDown() override {
    // The viewer and windows are released while this fixture's console and reporter are still
    // installed.
    FreeViewer();
    SetPrinterCheckIo({});
    ResetWindowStack();
    InstallReporter(previousReporter_);
    InstallConsole(previousConsole_);
    // With an error code given, a failed removal does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return dir_ + name; }
  // A missing file reads as an empty string; Exists tells the two apart.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The temporary stream closes at the end of the statement, so the file can be read back straight
  // away.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  std::string dir_;
  HeadlessConsole console_;
  RecordingReporter reporter_;
  Console* previousConsole_ = nullptr;
  Reporter* previousReporter_ = nullptr;
};

}  // namespace kvx
