// Starting the program's console probe (KALVIX_PROBE=1) under the terminal harness, with
// frame marks on and the key log in a file of the test's own.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_harness.h"

namespace kvx {

inline std::string ProgramPath() {
  const char* bin = std::getenv("KALVIX_BIN");
  return bin != nullptr ? bin : "";
}

// True when some row of the screen holds the text.
inline bool AnyRowShows(const TerminalSession& t, std::string_view text) {
  for (const std::string& row : t.ScreenText())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// A fresh, empty path for a key log.
inline std::string TempLogPath() {
  char dir[] = "/tmp/kvx-keylog-XXXXXX";
  if (mkdtemp(dir) == nullptr) return "";
  return std::string(dir) + "/keys.log";
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Starts the probe and waits for its first complete screen.
inline bool StartProbe(TerminalSession& t, TerminalOptions o, const std::string& keylog, std::string* error) {
  o.env.push_back({"KALVIX_PROBE", "1"});
  o.env.push_back({"KALVIX_FRAME_MARK", "1"});
  if (!keylog.empty()) o.env.push_back({"KALVIX_KEYLOG", keylog});
  if (!t.Start({ProgramPath()}, o, error)) return false;
  if (!t.WaitForText(1, "console probe", 10000)) {
    *error = "the probe did not show; screen row 1: " + t.RowText(1);
    return false;
  }
  t.Settle();  // the frame mark that ends this screen may still be on its way
  return true;
}

}  // namespace kvx
