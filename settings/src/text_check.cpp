/*
 * Checks names and paths as text, and tests whether a directory exists. The text checks never
 * touch the disk and return the first problem found, so an overlong name with a slash is reported
 * as too long. Bare names are held to stricter rules than paths, which may be empty and may
 * contain separators.
 */
#include "settings/text_check.h"

#include <sys/stat.h>

#include <string>

namespace kvx {

namespace {

bool HasControl(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

TextCheck CheckBareName(std::string_view name, std::size_t maxLength) {
  if (name.empty()) return TextCheck::kEmpty;
  if (name.size() > maxLength) return TextCheck::kTooLong;
  if (HasControl(name)) return TextCheck::kControl;
  // A backslash or a drive colon is a separator in the names older files hold.
  if (name.find_first_of("/\\:") != std::string_view::npos) return TextCheck::kSeparator;
  if (name.find("..") != std::string_view::npos) return TextCheck::kDotDot;
  return TextCheck::kOk;
}

TextCheck CheckPathText(std::string_view path) { return CheckPathText(path, kMaxPathLength); }

TextCheck CheckPathText(std::string_view path, std::size_t maxLength) {
  if (path.size() > maxLength) return TextCheck::kTooLong;
  if (HasControl(path)) return TextCheck::kControl;
  return TextCheck::kOk;
}

bool IsExistingDirectory(std::string_view path) {
  // An empty path stands for the current directory; the copy also supplies the terminating zero
  // that stat needs.
  std::string p = path.empty() ? std::string(".") : std::string(path);
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kvx
