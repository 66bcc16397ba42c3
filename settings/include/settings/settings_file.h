// SETTINGS.% on disk and the settings of one run. The file lives in the settings directory
// (the current directory when it holds one, else the config folder: settings_place.h); it
// is read once per support-directory attempt at start and
// written at the end of the run, and after settings changes, only when the record differs
// byte for byte from the copy taken at the last load or save. The one exception is a first
// run with no file at all: its first save writes the file even when nothing changed, so a
// program that patches the file (quietlpt) finds it after Kalvix has run once.
//
// While the program runs the network-path field holds the settings directory; in the file
// it holds the support directory, so the file records where the support files are.
#pragma once
#include <string>
#include <string_view>

#include "settings/settings_record.h"
#include "settings/text_check.h"

namespace kvx {

inline constexpr std::string_view kSettingsFileName = "SETTINGS.%";

struct SettingsSession {
  SettingsRecord record = DefaultSettings();     // the settings in force
  SettingsRecord savedCopy = DefaultSettings();  // as at the last load or save
  bool mustWrite = false;                        // no file was found: write at the next save
  std::string settingsDir;                       // full path ending in '/'
  bool inConfigFolder = false;                   // settingsDir is the user's config folder
  bool cannotSave = false;                       // the config folder cannot be made: told once
  std::string fileName = std::string(kSettingsFileName);  // the name found on disk
};

enum class SettingsLoadResult { kRead, kMissing, kWrongSize, kBadSignature, kIoError };

struct SettingsFileRead {
  SettingsLoadResult result = SettingsLoadResult::kMissing;
  int ioCode = 0;  // with kIoError: the numbered result; the caller shows one above 99
  SettingsRecord record = DefaultSettings();  // the file's settings, or the built-in ones
  std::string fileName = std::string(kSettingsFileName);
};

// Reads the file of dir, found without regard to case. Never reads past the file's bytes;
// a missing, wrong-sized or foreign file gives the built-in settings.
SettingsFileRead ReadSettingsFile(std::string_view dir);

using DirectoryTest = bool (*)(std::string_view path);

// Makes a read the settings of the run: the network-path field becomes the settings
// directory; a life table whose NAME.ACT is not in supportDir reverts to its built-in name
// (not tested when supportDir is empty); an empty or unusable spare, word-processor or
// spreadsheet path becomes the settings directory, or stays empty (the current directory
// wherever the program is started) when the settings are in the config folder, which is
// no place for tables and copies; then the saved copy is taken, so none of this counts as
// a change.
void StartSettingsSession(SettingsSession& session, const SettingsFileRead& read,
                          std::string_view settingsDir, std::string_view supportDir,
                          DirectoryTest usable = IsExistingDirectory);

// ReadSettingsFile and StartSettingsSession in one, for callers that know the support
// directory already. Answers the read; its record's network path is the stored one.
SettingsFileRead LoadSettings(SettingsSession& session, std::string_view settingsDir,
                              std::string_view supportDir);

bool SettingsChanged(const SettingsSession& session);

enum class SettingsSaveResult { kUnchanged, kWritten, kDiskFull, kFailed };

struct SettingsSaveOutcome {
  SettingsSaveResult result = SettingsSaveResult::kUnchanged;
  int ioCode = 0;  // the numbered result of a failure (101 for a full disk)
};

// Writes the record, when it changed or the file is still to be made, with the support
// directory in the network-path field, atomically, making the config folder (mode 0700)
// when the settings go there and it is not there yet; nothing when the session cannot
// save. On failure the old file is intact and
// the saved copy is not refreshed, so a later save tries again.
SettingsSaveOutcome SaveSettings(SettingsSession& session, std::string_view supportDir);

// The directory as a full path ending in '/' ("." gives the current directory).
std::string FullDirectoryPath(std::string_view dir);

}  // namespace kvx
