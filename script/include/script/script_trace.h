// KVXTRACE.LOG: one line per executed step while TRON is in force, in the settings
// directory, created without following a link. The line is the step number in 3
// characters, ": ", the command's name, a blank and what the step adds. A traced loop
// that never ends cannot fill the disk: at 16 MB the log gets a last line and stops.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fincore/caldate.h"

namespace kvx {

inline constexpr std::string_view kTraceLogName = "KVXTRACE.LOG";
inline constexpr size_t kTraceLimit = 16u << 20;

class ScriptTrace {
 public:
  ~ScriptTrace() { Close(); }
  // An empty path keeps the lines in memory (tests).
  bool Open(const std::string& path);
  bool On() const { return on_; }
  void Close();
  // The line of the TRON that opened the log: its number and name, nothing more.
  void StartLine(int step);
  // Writes out what is buffered (a second TRON; closing does it too).
  void Flush();
  // The start of a step's line, its detail, and its end.
  void Begin(int step, std::string_view name);
  void Add(std::string_view text);
  void End();
  // Every line written so far (the memory copy is kept in tests only).
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  void Write(const std::string& line);
  std::string buffer_;  // lines not yet written, up to a block
  bool on_ = false;
  bool memoryOnly_ = false;
  bool full_ = false;
  int fd_ = -1;
  size_t written_ = 0;
  std::string line_;
  bool open_ = false;  // a step's line is being built
  std::vector<std::string> lines_;
};

// Values as the trace writes them: dates as date text, integers plainly, reals in 8
// characters with 2 decimals.
std::string TraceReal(double v);
std::string TraceDate(const CalDate& d);

}  // namespace kvx
