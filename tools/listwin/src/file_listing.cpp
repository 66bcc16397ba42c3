/*
 * Reads a directory entry by entry, keeps the regular files whose names pass the extension and
 * length tests, and sorts them; two helpers split a path at its last slash.
 */
#include "listwin/file_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "settings/file_lookup.h"

namespace kvx {

std::vector<ListedFile> ListFilesWithExtension(std::string_view dir, std::string_view extension) {
  std::vector<ListedFile> files;
  const std::string d = dir.empty() ? std::string(".") : std::string(dir);
  DIR* handle = ::opendir(d.c_str());
  // A directory that cannot be opened gives an empty list, the same as one without matches.
  if (handle == nullptr) return files;
  while (const dirent* entry = ::readdir(handle)) {
    const std::string_view name(entry->d_name);
    const size_t dot = name.rfind('.');
    // The last dot's index is the length of the name before it, 5 for Loan1.amz, so this admits 1
    // to 8 characters.
    if (dot == std::string_view::npos || dot == 0 || dot > 8) continue;
    if (!SameIgnoringCase(name.substr(dot + 1), extension)) continue;
    if (name.substr(0, dot).find('.') != std::string_view::npos) continue;
    struct stat st;
    // stat follows symbolic links, so a link to a regular file is listed too.
    if (::stat(JoinPath(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files.push_back({std::string(name), std::string(name.substr(0, dot))});
  }
  ::closedir(handle);
  std::sort(files.begin(), files.end(), [](const ListedFile& a, const ListedFile& b) {
    return a.baseName != b.baseName ? a.baseName < b.baseName : a.fileName < b.fileName;
  });
  return files;
}

std::string DirectoryPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string NamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace kvx
