/*
 * Picks the directory that holds a settings file and creates it on request. SettingsPlaceOf
 * prefers the current directory when the file is already there, then the config folder, then the
 * current directory again when ConfigDirectory finds neither variable usable and returns an empty
 * string. Looking up a place creates nothing; that is left to MakePrivateDirectory.
 */
#include "settings/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "settings/file_lookup.h"
#include "settings/settings_file.h"
#include "settings/text_check.h"

namespace kvx {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string ConfigDirectory() {
  std::string base = Variable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the convention asks: it would move with the
  // current directory.
  if (base.empty() || base.front() != '/') {
    const std::string home = Variable("HOME");
    if (home.empty()) return {};
    base = JoinPath(home, ".config");
  }
  return FullDirectoryPath(JoinPath(base, kConfigFolderName));
}

std::string SettingsPlaceOf(std::string_view fileName) {
  if (FindNameIgnoringCase("", fileName)) return FullDirectoryPath(".");
  const std::string config = ConfigDirectory();
  return config.empty() ? FullDirectoryPath(".") : config;
}

int MakePrivateDirectory(std::string_view dir) {
  if (IsExistingDirectory(dir)) return 0;
  const std::filesystem::path path = std::filesystem::path(dir).lexically_normal();
  std::filesystem::path built;
  for (const auto& part : path) {
    built /= part;
    if (part.empty() || part == "/") continue;
    const std::string p = built.string();
    // EEXIST passes when a directory is there, so existing parents are stepped over with their
    // mode unchanged; a plain file in the way ends as ENOTDIR.
    if (::mkdir(p.c_str(), 0700) == 0 || (errno == EEXIST && IsExistingDirectory(p))) continue;
    return errno == EEXIST ? ENOTDIR : errno;
  }
  return 0;
}

}  // namespace kvx
