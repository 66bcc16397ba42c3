// What the user is told when SETTINGS.% could not be written: a full disk has its own
// message, any other failure the numbered I/O message. The program goes on either way.
#pragma once
#include "settings/settings_file.h"

namespace kvx {

inline constexpr const char* kSettingsDiskFullText = "Disk full.  Settings not saved.";

// Shows the message for a failed save; nothing for a save that worked or was not needed.
void ReportSettingsSave(const SettingsSaveOutcome& saved);

}  // namespace kvx
