/*
 * Finds script files by name, reads them into memory and takes a title from their first line.
 * Reading is cut at a fixed size, and failures come back as an empty result, with a code if the
 * caller wants one.
 */
#include "script/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "script/script_lexer.h"
#include "settings/file_lookup.h"
#include "settings/user_file.h"
#include "text/io_result.h"

namespace kvx {

std::optional<std::string> ReadScriptFile(const std::string& path, int* ioCode) {
  // Only a regular file is read: a pipe named like a script would hold the list up for ever.
  UserFileProblem problem = UserFileProblem::kNone;
  int err = 0;
  const int fd = OpenUserFileForReading(path, &problem, &err);
  if (fd < 0) {
    // A file that is not a regular one is reported as access denied, whatever err holds.
    if (ioCode != nullptr) *ioCode = IoCodeFromErrno(problem == UserFileProblem::kNotRegular ? EACCES : err, IoOp::kOpen);
    return std::nullopt;
  }
  std::string bytes;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (ioCode != nullptr) *ioCode = IoCodeFromErrno(errno, IoOp::kRead);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // The last block may overshoot the limit, so the excess is cut off.
    if (bytes.size() >= kScriptFileLimit) {
      bytes.resize(kScriptFileLimit);
      break;
    }
  }
  ::close(fd);
  return bytes;
}

std::string FindScriptFile(std::string_view dir, std::string_view name) {
  const std::optional<std::string> found = FindNameIgnoringCase(dir, std::string(name) + ".KVX");
  return found ? JoinPath(dir, *found) : std::string();
}

std::string ScriptTitle(std::string_view bytes, size_t width) {
  const std::vector<std::string> lines = ScriptLines(bytes);
  // An empty first line has no leading character to drop, so it gives no title.
  if (lines.empty() || lines[0].empty()) return {};
  // "; Title" and ";Title" both give "Title".
  std::string_view title = std::string_view(lines[0]).substr(1);
  while (!title.empty() && title.front() == ' ') title.remove_prefix(1);
  return std::string(title.substr(0, std::min(title.size(), width)));
}

}  // namespace kvx
