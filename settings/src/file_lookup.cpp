/*
 * Finds files whose names may be typed in another letter case than the one on disk. An exact match
 * is tried first, and the directory is scanned only when that fails. An empty directory text means
 * the current directory throughout.
 */
#include "settings/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace kvx {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

std::optional<std::string> FindNameIgnoringCase(std::string_view dir, std::string_view name) {
  struct stat st;
  if (::lstat(JoinPath(dir, name).c_str(), &st) == 0) return std::string(name);
  std::string d = dir.empty() ? std::string(".") : std::string(dir);
  DIR* handle = ::opendir(d.c_str());
  if (handle == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(handle)) {
    std::string_view entryName(entry->d_name);
    // The lowest match in byte order wins, so that the answer doesn't depend on the order readdir
    // gives: of "Kv.act" and "KV.ACT" the second is taken.
    if (SameIgnoringCase(entryName, name) && (!found || entryName < *found)) {
      found = std::string(entryName);
    }
  }
  ::closedir(handle);
  return found;
}

}  // namespace kvx
