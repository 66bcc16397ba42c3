// A fresh worksheet, settings whose directories are a private temporary directory, a
// headless console and a reporter that records every message and answers questions from
// a script. Files tests save and load real files in that directory.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "files/actuarial_record.h"
#include "files/file_places.h"
#include "files/last_file_name.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_reset.h"

namespace kvx {

// Base of the file tests. The worksheet, settings and console are process-wide, so SetUp resets
// them for each test and TearDown removes the directory with its files.
class FilesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/kvx-files-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    // Paths are built by plain concatenation, so the directory must end in a slash.
    dir_ += '/';
    previousConsole_ = InstallConsole(&console_);
    ResetWindowStack();
    ResetWorksheetGlobals();
    ResetActuarialInputs();
    ResetScreenFileNames();
    SetDrawnScreen(kNoScreen);
    SettingsInForce().networkPath.Set(dir_);
    SetDataDirectory(dir_);
    SettingsInForce().wordProcessorPath.Set(dir_);
    SetSupportDirectory("");
  }
  void TearDown() override {
    ResetWindowStack();
    // Done while console_ still exists; the installed pointer would otherwise outlive the
    // fixture's member.
    InstallConsole(previousConsole_);
    // With an error code remove_all reports a failure instead of throwing, so cleaning up cannot
    // fail a test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string File(const std::string& name) const { return dir_ + name; }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A missing file reads as an empty vector; use Exists to tell the two apart.
  std::vector<uint8_t> Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  std::string dir_;
  HeadlessConsole console_;
  RecordingReporter reporter_;
  // Must stay below reporter_: it takes that member's address and is destroyed before it.
  ScopedReporter scoped_{&reporter_};

 private:
  Console* previousConsole_ = nullptr;
};

}  // namespace kvx
