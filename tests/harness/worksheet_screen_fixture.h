// A worksheet screen on the headless console, driven through the key loop as a user types:
// the cell editor and the reporter's cursor moves wired as the program wires them, the
// screen registered, entered and painted. Each test of a screen derives from it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capturing_console.h"
#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "files/file_places.h"
#include "shell/cell_ops_wiring.h"
#include "shell/cursor_moves.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "windows/attributes.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

// Records what the computation says and carries out its cursor moves as the program does.
class CursorReporter : public RecordingReporter {
 public:
  void MoveCursor(int column, int line) override {
    RecordingReporter::MoveCursor(column, line);
    MoveCursorToCell(column, line);
  }
};

// The screen rows from..to as text, box glyphs shown as '#', trailing blanks cut.
inline std::vector<std::string> Rows(const HeadlessConsole& con, int from, int to) {
  std::vector<std::string> out;
  const std::vector<std::string> lines = con.ScreenLines();
  for (int r = from; r <= to; ++r) {
    std::string s = lines[static_cast<size_t>(r - 1)];
    for (char& ch : s)
      if (static_cast<unsigned char>(ch) >= 0x80) ch = '#';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    out.push_back(s);
  }
  return out;
}

// A fresh run for a screen test: no windows, the start-up layout, no lines, the built-in
// settings, worksheets in the current directory, no flags, no pending entry, a colour display.
inline void ResetWorksheetRun() {
  ResetWindowStack();
  ResetLayout();
  ResetCellStore();
  ResetSettingsInForce();
  SetDataDirectory("");
  ResetWorksheetFlags();
  ResetCalcFlags();
  DropEntry();
  SetColorDisplay(true);
}

class WorksheetScreenTest : public ::testing::Test {
 protected:
  WorksheetScreenTest(ScreenKind screen, ScreenRegistration registration)
      : screen_(screen), registration_(registration) {}

  void SetUp() override {
    previous_ = InstallConsole(&con_);
    con_.SetMouse(false);
    ResetWorksheetRun();
    ClearScreenEntries();
    registration_();
    WireCellOps();
    TheKeyLoop() = KeyLoopState{};
    EnterScreen(screen_);
    PaintScreen(screen_, false);
    BeginScreen(screen_);
  }
  void TearDown() override {
    TheCellOps() = CellOps{};
    ClearScreenEntries();
    ResetWindowStack();
    InstallConsole(previous_);
  }
  // Each character as a typed key, handled at once.
  void Type(std::string_view text) {
    for (char c : text) {
      con_.PushChar(c);
      HandleKey();
    }
  }
  void Enter() {
    con_.PushKey(13, 28);
    HandleKey();
  }
  // The cursor's column and line.
  std::pair<int, int> At() const { return {TheCursor().column, TheCursor().Line()}; }

  ScreenKind screen_;
  ScreenRegistration registration_;
  CapturingConsole con_;
  Console* previous_ = nullptr;
  CursorReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

}  // namespace kvx
