#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "settings/file_lookup.h"

namespace kvx {

namespace {

// Creates a temporary file beside the target without following links; O_EXCL makes an
// existing name (a planted link among them) a reason to try the next name.
int CreateTemporary(std::string_view dir, std::string_view name, std::string& tempPath) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string(...).
    std::string temp(1, '.');
    temp.append(name).append(".").append(std::to_string(::getpid()));
    temp.append(".").append(std::to_string(attempt)).append(".tmp");
    tempPath = JoinPath(dir, temp);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

void SyncDirectory(std::string_view dir) {
  std::string d = dir.empty() ? std::string(".") : std::string(dir);
  int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is done; a failure here loses nothing already written
  ::close(fd);
}

}  // namespace

int WriteFileAtomically(std::string_view dir, std::string_view name,
                        std::span<const std::uint8_t> bytes) {
  const std::string target = JoinPath(dir, name);
  std::string tempPath;
  int fd = CreateTemporary(dir, name, tempPath);
  if (fd < 0) return errno;

  int err = 0;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }
  err = WriteAll(fd, bytes);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tempPath.c_str());
    return err;
  }
  SyncDirectory(dir);
  return 0;
}

}  // namespace kvx
