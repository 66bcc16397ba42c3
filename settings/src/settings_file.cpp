/*
 * Carries the settings between their file and a running session. Loading reads and checks the file
 * into a result, then builds the session from it: the directories are filled in, life tables that
 * aren't found are reverted, and a copy of the finished record is kept. Saving compares the record
 * with that copy and replaces the file only when they differ or when there was no file at loading.
 * A session must therefore be started before it is saved.
 */
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/io_code.h"
#include "settings/settings_image.h"
#include "settings/settings_place.h"
#include "settings/user_file.h"

namespace kvx {

namespace {

constexpr int kLastScreenKind = 6;

// A refused file keeps its name, so that a later save replaces it rather than leaving it
// beside a new one.
SettingsFileRead Failed(SettingsLoadResult result, std::string_view name, int ioCode = 0) {
  SettingsFileRead read;
  read.result = result;
  read.ioCode = ioCode;
  read.fileName = std::string(name);
  return read;
}

// The record keeps the table's name without its ending; "ABC" is looked up as "ABC.ACT" in any
// letter case.
void RevertMissingLifeTable(NameString& name, const NameString& builtIn,
                            std::string_view supportDir) {
  if (!FindNameIgnoringCase(supportDir, name.Str() + ".ACT")) name = builtIn;
}

// Keeps a usable path and replaces an empty or unusable one by the fallback. A usable path whose
// full form exceeds the field's capacity stays as it was stored, and a fallback too long for the
// field leaves the path empty rather than cut short.
void FillPath(PathString& path, std::string_view fallback, DirectoryTest usable) {
  if (!path.View().empty() && usable(path.View())) {
    // Stored in its full form when that fits, as an accepted path always is.
    std::string full = FullDirectoryPath(path.View());
    if (full.size() <= PathString::kCapacity) path.Set(full);
    return;
  }
  if (!path.Set(fallback)) path.Set("");
}

}  // namespace

// Works on the text alone once the path is absolute, so links aren't resolved: from /home/u,
// "a/../b" gives "/home/u/b/". The closing slash gives a directory one spelling, which the
// comparison with the config folder relies on.
std::string FullDirectoryPath(std::string_view dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(
      dir.empty() ? std::filesystem::path(".") : std::filesystem::path(dir), ec);
  std::string full = (ec ? std::filesystem::path(dir) : p).lexically_normal().string();
  if (full.empty() || full.back() != '/') full += '/';
  return full;
}

SettingsFileRead ReadSettingsFile(std::string_view dir) {
  std::optional<std::string> name = FindNameIgnoringCase(dir, kSettingsFileName);
  if (!name) return Failed(SettingsLoadResult::kMissing, kSettingsFileName);
  UserFileProblem problem = UserFileProblem::kNone;
  int err = 0;
  int fd = OpenUserFileForReading(JoinPath(dir, *name), &problem, &err);
  // The name was found a moment ago, but the file may have gone since, or be a link that leads
  // nowhere. Both count as a first run.
  if (problem == UserFileProblem::kMissing) return Failed(SettingsLoadResult::kMissing, kSettingsFileName);
  if (problem == UserFileProblem::kCannotOpen)
    return Failed(SettingsLoadResult::kIoError, *name, IoCodeFromErrno(err, IoDirection::kRead));
  // What is left here, such as a directory or a pipe under the settings' name, is reported as a
  // wrong size, without an I/O code.
  if (fd < 0) return Failed(SettingsLoadResult::kWrongSize, *name);
  struct stat st;
  // A file one byte shorter than the record is accepted too, as ReadSettingsImage does.
  if (::fstat(fd, &st) != 0 ||
      (st.st_size != static_cast<off_t>(kSettingsSize) &&
       st.st_size != static_cast<off_t>(kSettingsSize - 1))) {
    ::close(fd);
    return Failed(SettingsLoadResult::kWrongSize, *name);
  }
  // One byte more than a record, so that a file grown since the size check is refused.
  std::uint8_t buffer[kSettingsSize + 1];
  std::size_t got = 0;
  // A read may return less than asked for, so the loop goes on until the end of the file or a full
  // buffer; a full buffer means one byte too many and is refused below.
  while (got < sizeof buffer) {
    ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int code = IoCodeFromErrno(errno, IoDirection::kRead);
      ::close(fd);
      return Failed(SettingsLoadResult::kIoError, *name, code);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);

  SettingsFileRead read;
  read.fileName = *name;
  switch (ReadSettingsImage(std::span<const std::uint8_t>(buffer, got), read.record)) {
    case SettingsImageResult::kRead:
      read.result = SettingsLoadResult::kRead;
      return read;
    case SettingsImageResult::kWrongSize:
      return Failed(SettingsLoadResult::kWrongSize, *name);
    case SettingsImageResult::kBadSignature:
      return Failed(SettingsLoadResult::kBadSignature, *name);
  }
  return Failed(SettingsLoadResult::kWrongSize, *name);
}

void StartSettingsSession(SettingsSession& session, const SettingsFileRead& read,
                          std::string_view settingsDir, std::string_view supportDir,
                          DirectoryTest usable) {
  const SettingsRecord builtIn = DefaultSettings();
  session.settingsDir = FullDirectoryPath(settingsDir);
  session.inConfigFolder = session.settingsDir == ConfigDirectory();
  session.cannotSave = false;
  session.fileName = read.fileName;
  // Only a missing file forces a write. A refused one stays untouched on disk until a setting
  // changes.
  session.mustWrite = read.result == SettingsLoadResult::kMissing;
  session.record = read.record;
  SettingsRecord& r = session.record;
  // Logs and safety copies go beside the settings, a first run's as well.
  if (!r.networkPath.Set(session.settingsDir)) r.networkPath.Set("");  // too long for the field

  // Without a support directory the tables would be looked up in the current directory, so the
  // names are left alone.
  if (!supportDir.empty()) {
    RevertMissingLifeTable(r.maleLifeTable, builtIn.maleLifeTable, supportDir);
    RevertMissingLifeTable(r.femaleLifeTable, builtIn.femaleLifeTable, supportDir);
  }
  // In the config folder unusable paths become empty instead of pointing the user's files into
  // that folder.
  const std::string fallback = session.inConfigFolder ? std::string() : session.settingsDir;
  FillPath(r.sparePath, fallback, usable);
  FillPath(r.wordProcessorPath, fallback, usable);
  FillPath(r.spreadsheetPath, fallback, usable);
  // Copied last, so that the paths and table names adjusted above don't count as changes and cause
  // a save by themselves.
  session.savedCopy = r;
}

SettingsFileRead LoadSettings(SettingsSession& session, std::string_view settingsDir,
                              std::string_view supportDir) {
  SettingsFileRead read = ReadSettingsFile(settingsDir);
  StartSettingsSession(session, read, settingsDir, supportDir);
  return read;
}

// Compares the raw bytes, so those behind the end of a string count as well.
bool SettingsChanged(const SettingsSession& session) {
  return std::memcmp(session.record.Bytes(), session.savedCopy.Bytes(), kSettingsSize) != 0;
}

// Answers a default outcome when there is nothing to write. After a failure the saved copy and
// mustWrite stay as they were, so the next call tries again.
SettingsSaveOutcome SaveSettings(SettingsSession& session, std::string_view supportDir) {
  if (session.cannotSave || (!session.mustWrite && !SettingsChanged(session))) return {};
  if (session.record.lastScreen > kLastScreenKind) session.record.lastScreen = 0;

  // The network path differs between memory and disk: the session holds the settings directory,
  // the file the support directory. The change is made on a copy, or the session's own logs would
  // move and the record would look changed.
  SettingsRecord onDisk = session.record;
  if (!onDisk.networkPath.Set(supportDir)) onDisk.networkPath.Set("");
  const auto image = SettingsImage(onDisk);
  const std::string dir = session.settingsDir.empty() ? FullDirectoryPath(".")
                                                      : session.settingsDir;
  // Only the config folder is made; a directory of the user's own that vanished is not.
  int err = session.inConfigFolder ? MakePrivateDirectory(dir) : 0;
  if (err == 0) err = WriteFileAtomically(dir, session.fileName, image);
  if (err != 0) {
    int code = IoCodeFromErrno(err, IoDirection::kWrite);
    return {code == kIoDiskFull ? SettingsSaveResult::kDiskFull : SettingsSaveResult::kFailed,
            code};
  }
  session.savedCopy = session.record;
  session.mustWrite = false;
  return {SettingsSaveResult::kWritten, 0};
}

}  // namespace kvx
