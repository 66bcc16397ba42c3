// KVXERROR.LOG: every mistake a script run finds, one line each (CR LF), in the order
// found. The file is created, empty, at the first error of a run and never before, in the
// settings directory, without following a link that stands in its place. A run whose log
// holds anything (or whose log could not be created) executes no more steps.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvx {

inline constexpr std::string_view kErrorLogName = "KVXERROR.LOG";

class ScriptLog {
 public:
  // An empty path keeps the lines in memory only (tests, the fuzz targets).
  explicit ScriptLog(std::string path = {}) : path_(std::move(path)) {}
  ~ScriptLog() { Close(); }
  ScriptLog(const ScriptLog&) = delete;
  ScriptLog& operator=(const ScriptLog&) = delete;

  void Error(std::string_view text);
  bool ErrorsFound() const { return !lines_.empty(); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // The numbered I/O result of a log that could not be created or written (0 when fine).
  int IoCode() const { return ioCode_; }
  void Close();

 private:
  std::string path_;
  std::vector<std::string> lines_;
  int fd_ = -1;
  int ioCode_ = 0;
};

// Creates (or empties) a file for writing, refusing to follow a link in its place. The
// descriptor, or -1 with errno set.
int CreateScratchFile(const std::string& path);

}  // namespace kvx
