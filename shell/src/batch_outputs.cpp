/*
 * Replaces a group of output files in two stages, so that no target is touched while the new
 * contents are still being written. Add writes the bytes to a temporary beside the target and
 * records the pair in staged_; Commit then flushes, renames the temporaries over their targets and
 * empties the list. Whatever is still staged when the object is destroyed gets unlinked, so
 * skipping Commit leaves the targets as they were.
 */
#include "shell/batch_outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "listwin/file_listing.h"

namespace kvx {

namespace {

// The slash is kept so that a file name can be appended directly: "out/a.txt" gives "out/".
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void FlushDirectory(const std::string& dir, bool wholeFileSystem) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (wholeFileSystem) ::syncfs(fd);
  else ::fsync(fd);
  ::close(fd);
}

}  // namespace

StagedOutputs::~StagedOutputs() {
  for (const Staged& s : staged_) ::unlink(s.temp.c_str());
}

bool StagedOutputs::Add(const std::string& target, std::string_view bytes, std::string& error) {
  const std::string dir = DirectoryOf(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The temporary sits in the target's own directory because rename cannot cross file systems.
    std::string temp = dir + "." + NamePart(target) + "." + std::to_string(::getpid()) + "." + std::to_string(staged_.size()) +
                       "." + std::to_string(attempt) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // O_EXCL refuses a name that is already taken, and the next attempt number gives a fresh one.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // The new file keeps the mode of the one it replaces.
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    std::string_view rest = bytes;
    bool ok = true;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // Saved before close, which may change errno; 0 means the writes succeeded and a close failure
    // is reported from its own errno.
    const int writeErr = ok ? 0 : (errno != 0 ? errno : ENOSPC);
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
      error = std::strerror(writeErr != 0 ? writeErr : errno);
      ::unlink(temp.c_str());
      return false;
    }
    staged_.push_back({target, std::move(temp)});
    return true;
  }
  error = std::strerror(errno);
  return false;
}

std::vector<StagedOutputs::Failure> StagedOutputs::Commit() {
  std::vector<Failure> failed;
  std::set<std::string> dirs;
  for (const Staged& s : staged_) dirs.insert(DirectoryOf(s.target));
  // One flush of each file system puts every new file's bytes on disk before any rename.
  for (const std::string& d : dirs) FlushDirectory(d, true);
  // A failed rename is recorded and the loop goes on, so the other targets are still replaced.
  for (const Staged& s : staged_)
    if (::rename(s.temp.c_str(), s.target.c_str()) != 0) {
      failed.push_back({s.target, std::strerror(errno)});
      ::unlink(s.temp.c_str());
    }
  for (const std::string& d : dirs) FlushDirectory(d, false);
  staged_.clear();
  return failed;
}

}  // namespace kvx
