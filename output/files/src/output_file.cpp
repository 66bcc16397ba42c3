/*
 * Writes a whole byte buffer to a path and lets the user answer a failure. One switch, shared by
 * all callers, picks the atomic writer or a local write-and-rename; both return an errno value, 0
 * for success. That value becomes an I/O code, which decides between another try and a final
 * message.
 */
#include "files/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fincore/reporter.h"
#include "settings/atomic_file.h"
#include "text/io_result.h"

namespace kvx {

namespace {

bool g_flush = true;

// The scratch form: a temporary name and a rename, nothing flushed.
int WriteUnflushed(std::string_view path, std::span<const std::uint8_t> bytes) {
  const std::string target(path);
  const std::string temp = target + ".part";
  // O_TRUNC discards what an earlier broken run left under the temporary name, and O_NOFOLLOW
  // makes the open fail if that name is a symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The error is kept before close and unlink can overwrite errno. A write that returns 0 sets
      // no errno, so it counts as a full disk.
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temp.c_str());
      return err;
    }
    done += static_cast<std::size_t>(n);
  }
  // The rename comes last, so an existing target keeps its old contents until every byte is
  // written and closed.
  if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return err;
  }
  return 0;
}

}  // namespace

void SetOutputFlush(bool on) { g_flush = on; }

bool WriteOutputFile(std::string_view path, std::span<const std::uint8_t> bytes) {
  const size_t slash = path.rfind('/');
  // "a/b.txt" splits into "a/" and "b.txt"; a path without a slash gives an empty directory.
  const std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (;;) {
    const int err = g_flush ? WriteFileAtomically(dir, name, bytes) : WriteUnflushed(path, bytes);
    if (err == 0) return true;
    const int code = IoCodeFromErrno(err, IoOp::kWrite);
    // The disk errors that can be put right (a full disk, a write-protected one) are offered
    // again; the rest mean the file cannot be made there at all.
    if (code >= 100 && code != io::kNotOpen) {
      if (CheckIoResult(code) == io::kEscPressed) return false;
      continue;
    }
    std::string text = "Error - cannot open file \"";
    text.append(path).append("\".");
    CurrentReporter().Message(text);
    return false;
  }
}

bool WriteOutputFile(std::string_view path, std::string_view bytes) {
  return WriteOutputFile(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace kvx
