// Where SETTINGS.% and PORTS.% are kept. A folder that holds its own SETTINGS.% keeps it
// (a copy per project, as it always was); everywhere else the user's config folder holds
// them: $XDG_CONFIG_HOME/kalvix/, or ~/.config/kalvix/ when that is unset. The config
// folder is made private to the user (mode 0700) when it is first needed.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

inline constexpr std::string_view kConfigFolderName = "kalvix";

// The config folder as a full path ending in '/'; empty when neither XDG_CONFIG_HOME (only
// an absolute one counts) nor HOME names a place.
std::string ConfigDirectory();

// The directory a file of the settings kind is read from: the current directory (as a full
// path ending in '/') when the file is there, found without regard to case, else the config
// folder (the current directory when there is none).
std::string SettingsPlaceOf(std::string_view fileName);

// Makes dir and any missing parents with mode 0700; 0 when the directory is there
// afterwards, else the errno of the step that failed.
int MakePrivateDirectory(std::string_view dir);

}  // namespace kvx
