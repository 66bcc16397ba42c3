// Starting the real program under the terminal harness as a user would meet it: frame
// marks on, today's date pinned, in a fresh directory of its own (it keeps the saved
// worksheets in the directory it runs in, SETTINGS.% in its config folder unless the
// directory holds one).
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "probe_session.h"
#include "terminal_harness.h"

namespace kvx {

// A fresh, empty directory; removed by the TempWorkDir's destructor.
class TempWorkDir {
 public:
  TempWorkDir() {
    char tmpl[] = "/tmp/kvx-run-XXXXXX";
    if (mkdtemp(tmpl) != nullptr) path_ = tmpl;
  }
  ~TempWorkDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The text of cells first..last of a row, one cell at a time (RowText is UTF-8, so box
// lines shift its byte positions away from the screen columns).
inline std::string Cells(const TerminalSession& t, int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += t.Cell(row, c).text;
  return s;
}

// Waits until some row of the screen holds text.
inline bool WaitForScreenText(TerminalSession& t, std::string_view text, int timeoutMs = 5000) {
  return t.WaitUntil([&] { return AnyRowShows(t, text); }, timeoutMs);
}

// The frame marks' own bytes ("ESC ] 2 ; kvx-frame <n> BEL") of the frames after `after`
// up to `upTo`, to leave them out of what a keystroke cost.
inline uint64_t FrameMarkBytes(uint32_t after, uint32_t upTo) {
  uint64_t n = 0;
  for (uint32_t f = after + 1; f <= upTo; ++f) n += 15 + std::to_string(f).size();
  return n;
}

// Starts kalvix in `workDir` and waits for the start screen. `argv` replaces the usual
// command (the program and COLOR), for a program started through another one.
inline bool StartKalvix(TerminalSession& t, TerminalOptions o, const std::string& workDir,
                        const std::string& today, std::string* error,
                        std::vector<std::string> argv = {}) {
  o.env.push_back({"KALVIX_FRAME_MARK", "1"});
  o.env.push_back({"KALVIX_TODAY", today});
  o.workDir = workDir;
  if (argv.empty()) argv = {ProgramPath(), "COLOR"};
  if (!t.Start(argv, o, error)) return false;
  // The main menu's box stands in the middle of the start screen.
  const bool shown = WaitForScreenText(t, "Kalvix Main Menu", 10000);
  if (!shown) {
    *error = "no start screen";
    return false;
  }
  t.Settle();
  return true;
}

// Starts kalvix as StartKalvix does and opens a screen with its Alt key, waiting for its
// title on row 1.
inline bool StartOnScreen(TerminalSession& t, const std::string& workDir, const std::string& today,
                          const char* altKey, const std::string& title, std::string* error,
                          const TerminalOptions& options = {}) {
  if (!StartKalvix(t, options, workDir, today, error)) return false;
  t.Send(altKey);
  if (!t.WaitForText(1, title)) {
    *error = "no " + title + "; row 1: " + t.RowText(1);
    return false;
  }
  return true;
}

}  // namespace kvx
