#include "shell/support_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace kvx {

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program's own path: /proc/self/exe when the given one is a bare name.
std::string ProgramFile(const std::string& programPath) {
  if (programPath.find('/') != std::string::npos) return programPath;
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return programPath;
  return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

std::vector<std::string> SupportDirCandidates(const std::string& programPath) {
  const std::string own = DirectoryOf(ProgramFile(programPath));
  return {own + "../share/kalvix/", own + "../support/", own};
}

std::string FindSupportDir(const std::string& programPath) {
  const std::vector<std::string> candidates = SupportDirCandidates(programPath);
  for (const std::string& dir : candidates)
    if (IsDirectory(dir)) return dir;
  return candidates.back();
}

}  // namespace kvx
