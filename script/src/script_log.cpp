/*
 * Keeps each error in memory and also appends it to a file, which is opened at the first error, so
 * a run without errors creates none.
 */
#include "script/script_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "text/io_result.h"

namespace kvx {

int CreateScratchFile(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void ScriptLog::Error(std::string_view text) {
  lines_.emplace_back(text);
  // The first failure sticks in ioCode_: later errors go to memory only.
  if (path_.empty() || ioCode_ != 0) return;
  if (fd_ < 0) {
    fd_ = CreateScratchFile(path_);
    if (fd_ < 0) {
      ioCode_ = IoCodeFromErrno(errno, IoOp::kOpen);
      if (ioCode_ == 0) ioCode_ = io::kFileNotFound;
      return;
    }
  }
  std::string line(text);
  line += "\r\n";
  size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a full disk, otherwise this loop would not end.
    if (n <= 0) {
      ioCode_ = IoCodeFromErrno(n < 0 ? errno : ENOSPC, IoOp::kWrite);
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void ScriptLog::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace kvx
