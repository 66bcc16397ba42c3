/*
 * Picks the files a global run may work on from a name pattern. The mask is checked first, then
 * each listed file must pass by name, by kind and by size. An unusable mask gives an empty list,
 * just like a mask that matches nothing.
 */
#include "merge/worksheet_mask.h"

#include <sys/stat.h>

#include <array>
#include <cctype>

#include "listwin/file_listing.h"
#include "settings/file_lookup.h"
#include "text/text_format.h"

namespace kvx {

namespace {

// Two bytes are no worksheet: nothing but an end mark could be in them.
constexpr off_t kSmallestWorksheet = 3;
// Upper case and without extension, since the base name is upper-cased before it is compared.
constexpr std::array<std::string_view, 3> kSafetyCopies = {"B4GLOBAL", "B4XMPL", "B4SCRPT"};

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Greedy matching with one step back to the last "*": linear enough for 8 characters.
  size_t n = 0, m = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Upper(mask[m]) == Upper(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      // The last star takes one more character and matching restarts behind it. For LOAN12 and L*2
      // the star grows from nothing to OAN1 before the 2 fits.
      m = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool UsableMask(std::string_view mask) {
  return !mask.empty() && mask.find('/') == std::string_view::npos &&
         mask.find('\\') == std::string_view::npos && mask.find("..") == std::string_view::npos;
}

bool IsSafetyCopyName(std::string_view baseName) {
  const std::string upper = UpperCase(baseName);
  for (std::string_view copy : kSafetyCopies)
    if (upper == copy) return true;
  return false;
}

std::vector<std::string> MatchingWorksheets(std::string_view dir, std::string_view mask, ScreenKind screen) {
  std::vector<std::string> paths;
  if (!UsableMask(mask)) return paths;
  for (const ListedFile& f : ListFilesWithExtension(dir, ScreenCode(screen))) {
    if (IsSafetyCopyName(f.baseName) || !MatchesMask(f.baseName, mask)) continue;
    const std::string path = JoinPath(dir, f.fileName);
    struct stat st;
    // lstat looks at a link itself and not at its target, so symbolic links fail the regular-file
    // test and are left out.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kSmallestWorksheet) continue;
    paths.push_back(path);
  }
  return paths;
}

}  // namespace kvx
