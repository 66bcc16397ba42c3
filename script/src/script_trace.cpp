/*
 * Collects trace lines and writes them to a scratch file in blocks or, when opened with an empty
 * path, keeps them in memory. Begin starts a line, Add appends to it and End hands it to Write,
 * which buffers it until Flush. Begin, Add and End do nothing while the trace is off.
 */
#include "script/script_trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "fincore/date_text.h"
#include "script/script_log.h"
#include "text/number_format.h"

namespace kvx {

namespace {
constexpr std::string_view kTraceFullLine = "Trace stopped: the log has reached 16 MB.";
constexpr size_t kTraceBlock = 8192;
}

std::string TraceReal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%8.2f", v);
  return buf;
}

std::string TraceDate(const CalDate& d) { return DateText(d); }

bool ScriptTrace::Open(const std::string& path) {
  if (on_) return true;
  memoryOnly_ = path.empty();
  if (!memoryOnly_) {
    fd_ = CreateScratchFile(path);
    if (fd_ < 0) return false;
  }
  on_ = true;
  full_ = false;
  written_ = 0;
  return true;
}

void ScriptTrace::Close() {
  // An unfinished line must reach the buffer before the flush, and the flush must come before the
  // descriptor is closed, or the last lines would be lost.
  if (open_) End();
  Flush();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  on_ = false;
}

void ScriptTrace::Begin(int step, std::string_view name) {
  if (!on_) return;
  if (open_) End();
  char num[16];
  std::snprintf(num, sizeof num, "%3d", step);
  line_ = std::string(num) + ": " + std::string(name) + " ";
  open_ = true;
}

void ScriptTrace::StartLine(int step) {
  Begin(step, "TRON");
  line_.pop_back();
  End();
}

void ScriptTrace::Add(std::string_view text) {
  if (on_ && open_) line_ += text;
}

void ScriptTrace::End() {
  if (!on_ || !open_) return;
  open_ = false;
  Write(line_);
}

void ScriptTrace::Write(const std::string& line) {
  if (full_) return;
  if (memoryOnly_) {
    lines_.push_back(line);
    return;
  }
  // written_ grows only in Flush, so the bytes still buffered are added here; the 2 is for CR LF.
  if (written_ + buffer_.size() + line.size() + 2 > kTraceLimit) {
    buffer_ += std::string(kTraceFullLine) + "\r\n";
    full_ = true;
  } else {
    buffer_ += line + "\r\n";
  }
  if (buffer_.size() >= kTraceBlock || full_) Flush();
}

void ScriptTrace::Flush() {
  size_t done = 0;
  while (fd_ >= 0 && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A failure other than an interrupted call ends the trace: the unwritten rest is dropped and
      // later lines are ignored.
      full_ = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  written_ += done;
  buffer_.clear();
}

}  // namespace kvx
