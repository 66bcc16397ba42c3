// A directory is proved usable the way the program has always done it: its entry "%" is
// looked up, and when there is none a file "%" is created there and erased again. The probe
// is created exclusively and without following links, and erased only when this check
// created it, so a user's own file named "%" is never touched.
#include "text/validate_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "fincore/reporter.h"
#include "text/text_format.h"

namespace kvx {
namespace {

// The longest directory path the system takes, with room for a file name after it.
constexpr std::size_t kLongestPath = PATH_MAX - 16;

bool ProbeTakesFile(const std::string& probe) {
  struct stat st;
  if (::lstat(probe.c_str(), &st) == 0) return true;
  if (errno != ENOENT) return false;
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST;  // made by someone else meanwhile: the entry is there
  ::close(fd);
  return ::unlink(probe.c_str()) == 0;
}

// The full path of the directory, links resolved (the directory that was probed), ending
// in "/".
bool FullDirectory(const std::string& path, std::string& full) {
  char buf[PATH_MAX];
  if (::realpath(path.empty() ? "." : path.c_str(), buf) == nullptr) return false;
  full = buf;
  if (full.back() != '/') full += '/';
  return true;
}

}  // namespace

PathCheck ValidatePath(std::string_view text, PathUse use) {
  std::string path = Trim(text);
  path = path.substr(0, path.find(' '));
  std::string probe = path.empty() || path.back() == '/' ? path + "%" : path + "/%";
  std::string full;
  const bool ok = CheckPathText(path, kLongestPath) == TextCheck::kOk && ProbeTakesFile(probe) &&
                  FullDirectory(path, full) && CheckPathText(full, kLongestPath) == TextCheck::kOk;
  if (!ok) {
    CurrentReporter().Message("Not a valid path: \"" + path + "\" ");
    return {std::string(text), false};
  }
  if (use == PathUse::kSetting && full.size() > kMaxPathLength) {
    CurrentReporter().Message(kPathTooLongText);
    return {std::string(text), false};
  }
  return {full, true};
}

}  // namespace kvx
