/*
 * Opens and reads files named by the user, accepting regular files up to a size limit.
 * ReadUserFile opens through OpenUserFileForReading and records either the bytes or a problem with
 * its errno. UserFileReason and UserFileErrno then turn that record into a message or an error
 * number.
 */
#include "settings/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kvx {

int OpenUserFileForReading(const std::string& path, UserFileProblem* problem, int* err) {
  UserFileProblem p = UserFileProblem::kNone;
  int e = 0;
  // Non-blocking, so that opening a pipe with no writer returns at once.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st;
  if (fd < 0) {
    // Saved at once, since a later call may overwrite errno.
    e = errno;
    p = e == ENOENT ? UserFileProblem::kMissing : UserFileProblem::kCannotOpen;
  } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // The check is made on the open descriptor, not the path, so the file cannot be swapped
    // between the check and the read.
    p = UserFileProblem::kNotRegular;
    ::close(fd);
    fd = -1;
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  if (problem != nullptr) *problem = p;
  if (err != nullptr) *err = e;
  return fd;
}

UserFileRead ReadUserFile(const std::string& path, std::size_t maxBytes) {
  UserFileRead r;
  const int fd = OpenUserFileForReading(path, &r.problem, &r.err);
  if (fd < 0) return r;
  struct stat st;
  if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    r.problem = UserFileProblem::kTooLarge;
    ::close(fd);
    return r;
  }
  r.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    // One byte past the size seen, so that a file that grew since is caught.
    if (done == r.bytes.size()) r.bytes.resize(done + 1);
    const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.problem = UserFileProblem::kReadFailed;
      r.err = errno;
      break;
    }
    if (n == 0) break;
    // A read may return fewer bytes than asked for, so the loop goes on until it returns 0. With a
    // limit of 10 and a file grown from 10 to 11 bytes, the extra byte makes done 11 and the file
    // is refused.
    done += static_cast<std::size_t>(n);
    if (done > maxBytes) {
      r.problem = UserFileProblem::kTooLarge;
      break;
    }
  }
  ::close(fd);
  // Cuts off the spare byte, or drops partial data after a failure.
  r.bytes.resize(r.Ok() ? done : 0);
  return r;
}

std::string UserFileReason(const UserFileRead& read, std::size_t maxBytes) {
  switch (read.problem) {
    case UserFileProblem::kNone: return {};
    case UserFileProblem::kNotRegular: return "not a regular file";
    case UserFileProblem::kTooLarge:
      // Whole multiples of 1048576 are shown in MiB: 2097152 gives "2 MiB", while 1500000 is shown
      // in bytes.
      if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0)
        return "larger than " + std::to_string(maxBytes >> 20) + " MiB";
      return "larger than " + std::to_string(maxBytes) + " bytes";
    case UserFileProblem::kMissing:
    case UserFileProblem::kCannotOpen:
    case UserFileProblem::kReadFailed: break;
  }
  return std::strerror(read.err != 0 ? read.err : EIO);
}

int UserFileErrno(const UserFileRead& read) {
  switch (read.problem) {
    case UserFileProblem::kNone: return 0;
    case UserFileProblem::kMissing: return ENOENT;
    // Neither a pipe nor a huge file is ours to read: to the user, access is refused.
    case UserFileProblem::kNotRegular:
    case UserFileProblem::kTooLarge: return EACCES;
    case UserFileProblem::kCannotOpen:
    case UserFileProblem::kReadFailed: break;
  }
  return read.err != 0 ? read.err : EIO;
}

}  // namespace kvx
