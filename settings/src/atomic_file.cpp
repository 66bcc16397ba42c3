#include "settings/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "settings/file_lookup.h"

namespace kvx {

namespace {

constexpr std::string_view kTempEnd = ".tmp";

// ".NAME.<pid>.<n>.tmp": the name hides the file from listings and says whose it is.
std::string TemporaryName(std::string_view name, int attempt) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string(...).
  std::string temp(1, '.');
  temp.append(name).append(".").append(std::to_string(::getpid()));
  temp.append(".").append(std::to_string(attempt)).append(kTempEnd);
  return temp;
}

// The process id a temporary name carries, or 0 when the name is not one of ours.
pid_t OwnerOf(std::string_view name) {
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTempEnd)) return 0;
  name.remove_suffix(kTempEnd.size());
  const std::size_t attemptDot = name.rfind('.');
  if (attemptDot == std::string_view::npos) return 0;
  const std::string_view attempt = name.substr(attemptDot + 1);
  name = name.substr(0, attemptDot);
  const std::size_t pidDot = name.rfind('.');
  if (pidDot == std::string_view::npos || pidDot == 0) return 0;
  const std::string_view pid = name.substr(pidDot + 1);
  if (attempt.empty() || pid.empty() || pid.size() > 9) return 0;
  if (attempt.find_first_not_of("0123456789") != std::string_view::npos ||
      pid.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  return static_cast<pid_t>(std::atol(std::string(pid).c_str()));
}

// Creates a temporary file beside the target without following links; O_EXCL makes an
// existing name (a planted link among them) a reason to try the next name.
int CreateTemporary(std::string_view dir, std::string_view name, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = JoinPath(dir, TemporaryName(name, attempt));
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd, p + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (w == 0) return ENOSPC;
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

// Copies the old file at target into fd. A missing name, or a link (which is replaced, so
// whatever it points at is neither read nor changed), copies nothing.
int CopyOld(const std::string& target, int fd, bool& copied) {
  copied = false;
  const int old = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (old < 0) return errno == ENOENT || errno == ELOOP ? 0 : errno;
  copied = true;
  struct stat st;
  int err = 0;
  if (::fstat(old, &st) != 0 || !S_ISREG(st.st_mode)) err = EACCES;
  std::uint8_t buf[65536];
  while (err == 0) {
    const ssize_t n = ::read(old, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    err = WriteAll(fd, buf, static_cast<std::size_t>(n));
  }
  ::close(old);
  return err;
}

void SyncDirectory(std::string_view dir) {
  std::string d = dir.empty() ? std::string(".") : std::string(dir);
  int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failure here loses nothing already written
  ::close(fd);
}

}  // namespace

int FileReplacement::Begin(std::string_view dir, std::string_view name, bool keepOld) {
  Abandon();
  dir_ = std::string(dir);
  target_ = JoinPath(dir, name);
  fd_ = CreateTemporary(dir, name, temp_);
  if (fd_ < 0) return errno;
  struct stat old;
  if (::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
  keptOld_ = false;
  const int err = keepOld ? CopyOld(target_, fd_, keptOld_) : 0;
  if (err != 0) Abandon();
  return err;
}

int FileReplacement::Commit() {
  if (fd_ < 0) return EBADF;
  int err = ::fsync(fd_) != 0 ? errno : 0;
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (err == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp_.c_str());
    temp_.clear();
    return err;
  }
  temp_.clear();
  SyncDirectory(dir_);
  RemoveLeftoverTemporaries(dir_);
  return 0;
}

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

int WriteFileAtomically(std::string_view dir, std::string_view name,
                        std::span<const std::uint8_t> bytes) {
  FileReplacement file;
  if (const int err = file.Begin(dir, name); err != 0) return err;
  if (const int err = WriteAll(file.Fd(), bytes.data(), bytes.size()); err != 0) return err;
  return file.Commit();
}

void RemoveLeftoverTemporaries(std::string_view dir) {
  const std::string d = dir.empty() ? std::string(".") : std::string(dir);
  DIR* listing = ::opendir(d.c_str());
  if (listing == nullptr) return;
  const int dirFd = ::dirfd(listing);
  while (const dirent* e = ::readdir(listing)) {
    const pid_t owner = OwnerOf(e->d_name);
    if (owner <= 0 || owner == ::getpid()) continue;
    // A process that still runs may be writing it (EPERM: it runs as someone else).
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    ::unlinkat(dirFd, e->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace kvx
