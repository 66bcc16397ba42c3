/*
 * Keeps one remembered name per screen in a static array indexed directly by ScreenKind, which is
 * why both accessors check the range first.
 */
#include "files/last_file_name.h"

#include <array>

namespace kvx {

namespace {
std::array<std::string, kScreenKinds + 1>& Names() {
  static std::array<std::string, kScreenKinds + 1> names;
  return names;
}
}  // namespace

std::string LastScreenFileName(ScreenKind screen) {
  return screen >= kPVL && screen <= kRBT ? Names()[screen] : std::string();
}

void RememberScreenFileName(ScreenKind screen, std::string_view fileOrPath) {
  if (screen < kPVL || screen > kRBT) return;
  const size_t slash = fileOrPath.rfind('/');
  std::string_view name = slash == std::string_view::npos ? fileOrPath : fileOrPath.substr(slash + 1);
  // The directory is already gone, so a dot in it cannot cut the name: out.d/MORTGAGES.MTG gives
  // MORTGAGES, then MORTGAGE.
  name = name.substr(0, name.find('.'));
  Names()[screen] = std::string(name.substr(0, 8));
}

void ResetScreenFileNames() { Names() = {}; }

}  // namespace kvx
