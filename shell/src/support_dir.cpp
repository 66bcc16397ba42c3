/*
 * Finds the directory that holds the support files. The stored path is tried first, then places
 * relative to the program file, and the first that holds a help or examples file wins. The result
 * is absolute and ends in a slash, so file names can be appended directly.
 */
#include "shell/support_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "settings/file_lookup.h"
#include "settings/text_check.h"

namespace kvx {

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string ProgramFile(const std::string& programPath) {
  if (programPath.find('/') != std::string::npos) return programPath;
  char buf[PATH_MAX];
  // readlink adds no closing zero byte, so the string is built from the returned length. This
  // route serves a bare command name, which does not tell its directory.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return programPath;
  return std::string(buf, static_cast<size_t>(n));
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Holds(std::string_view dir, std::string_view name) {
  const auto found = FindNameIgnoringCase(dir, name);
  // The name is matched without regard to case, but a directory of that name does not count.
  return found && IsRegularFile(JoinPath(dir, *found));
}

}  // namespace

bool HoldsSupportFiles(std::string_view dir) {
  if (dir.empty() || !IsExistingDirectory(dir)) return false;
  return Holds(dir, "HELP.%") || Holds(dir, "EXAMPLES.%");
}

std::string ProgramDirectory(const std::string& programPath) { return DirectoryOf(ProgramFile(programPath)); }

std::vector<std::string> SupportDirCandidates(const std::string& programPath) {
  const std::string own = ProgramDirectory(programPath);
  // A program in /opt/kalvix/bin/ gives that directory, /opt/kalvix/bin/../share/kalvix/ and
  // /opt/kalvix/bin/../support/, in this order.
  return {own, own + "../share/kalvix/", own + "../support/"};
}

std::string FullDirectory(std::string_view dir) {
  char buf[PATH_MAX];
  const std::string d(dir.empty() ? std::string_view(".") : dir);
  // Fails for a path that does not exist, and the caller then gets an empty string.
  if (::realpath(d.c_str(), buf) == nullptr) return {};
  std::string full = buf;
  if (full.back() != '/') full += '/';
  return full;
}

std::string FindSupportDir(std::string_view storedPath, const std::string& programPath) {
  std::vector<std::string> places;
  if (!storedPath.empty() && CheckPathText(storedPath) == TextCheck::kOk) places.emplace_back(storedPath);
  for (std::string& c : SupportDirCandidates(programPath)) places.push_back(std::move(c));
  for (const std::string& dir : places)
    if (HoldsSupportFiles(dir)) return FullDirectory(dir);
  return {};
}

}  // namespace kvx
