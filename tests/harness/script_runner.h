// Calculation scripts run headless: every screen registered as the program registers
// them, the answers typed through the headless console one at a time (each key reaches
// the program only when it waits for one, so a question that first clears what was typed
// ahead still gets its answer), messages recorded, the logs in a temporary settings
// directory, and the screen as it stood at every wait kept for the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"
#include "files/file_places.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "life/life_table_file.h"
#include "script/script_run.h"
#include "shell/screen_registry.h"
#include "windows/attributes.h"
#include "windows/window_stack.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"
#include "worksheet_screen_fixture.h"

namespace kvx {

class AnsweringConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenLines());
    if (!HeadlessConsole::EventWaiting() && !answers.empty()) {
      PushEvent(answers.front());
      answers.pop_front();
    }
    return HeadlessConsole::ReadEvent();
  }
  void Answer(std::string_view text) {
    for (char c : text) {
      InputEvent e;
      e.kind = InputEvent::Kind::kKey;
      e.key = {static_cast<uint8_t>(c), static_cast<uint8_t>(c == '\r' ? 28 : c == 27 ? 1 : 0)};
      answers.push_back(e);
    }
  }
  // The first screen (as 25 lines) at a wait whose row `row` starts with `text`.
  const std::vector<std::string>* ShotWith(int row, std::string_view text) const {
    for (const std::vector<std::string>& s : shots)
      if (s[static_cast<size_t>(row - 1)].rfind(text, 0) == 0) return &s;
    return nullptr;
  }
  void AnswerKey(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    e.key = key;
    answers.push_back(e);
  }
  void ClearShots() { shots.clear(); }
  std::deque<InputEvent> answers;
  std::vector<std::vector<std::string>> shots;
};

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kvx-scripts-XXXXXX";
    dir_ = std::string(mkdtemp(tmpl)) + "/";
    previous_ = InstallConsole(&con_);
    con_.SetMouse(false);
    ResetWorksheetRun();
    RegisterAllScreens();
    SettingsInForce().networkPath.Set(dir_);
    SetDataDirectory(dir_);
    const char* bin = std::getenv("KVX_BINARY_DIR");
    support_ = std::string(bin != nullptr ? bin : ".") + "/share/kalvix/";
    SetSupportDirectory(support_);
    SetLifeTableDirectory(support_);
  }
  void TearDown() override {
    ClearScreenEntries();
    ResetWindowStack();
    InstallConsole(previous_);
    std::filesystem::remove_all(dir_);
  }
  // A script of the test's own, in the settings directory.
  void Script(const std::string& name, const std::string& text) {
    std::ofstream(dir_ + name + ".KVX", std::ios::binary) << text;
  }
  ScriptRunOutcome RunOwn(const std::string& name) { return RunScript(dir_, name); }
  ScriptRunOutcome RunShipped(const std::string& name) { return RunScript(support_, name); }
  std::string FileText(const std::string& name) const {
    std::ifstream in(dir_ + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ + name); }

  std::string dir_, support_;
  AnsweringConsole con_;
  Console* previous_ = nullptr;
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

}  // namespace kvx
