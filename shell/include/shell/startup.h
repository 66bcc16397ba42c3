// The start-up step after the display, the dates and the catalogue: the command line is
// read, SETTINGS.% loaded from its place (settings_place.h), the support directory found, the
// pop-up letter and the display setting applied and the memory checked.
//
// The settings file is read before anything is decided from it or written to it, so the
// user's file is never replaced by the built-in settings. When no support directory is
// found, the user is asked once for one; when that fails too, "Support files not found."
// ends the run with a failure status, and the message goes to standard error as well (after
// the terminal has been put back, when standard error is the terminal).
#pragma once
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace kvx {

inline constexpr int kSupportMissingStatus = 1;
inline constexpr const char* kSupportMissingText = "Support files not found.";
// Followed by the config folder and the system's reason.
inline constexpr const char* kSettingsNotKeptText = "Settings will not be saved: ";

struct StartUpResult {
  std::string supportDir;    // full path ending in "/"
  SettingsSession settings;  // also in force (SettingsInForce) when the run goes on
  bool popup = false;        // "@": also set in the key loop's state
  bool exitRequested = false;
  int exitStatus = 0;
};

// `args`: the words after the program name; `programPath`: argv[0].
StartUpResult StartUpCommandLine(const std::vector<std::string>& args, const std::string& programPath);

}  // namespace kvx
