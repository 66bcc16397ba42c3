/*
 * Keeps the user's worksheets out of a script's way: PutAside saves a non-empty one to a backup
 * file and clears it, and PutBack loads it again afterwards. Flags per screen carry the state from
 * one to the other. After the first failure nothing more is put aside, but PutBack still restores
 * what was saved earlier.
 */
#include "script/worksheet_aside.h"

#include <unistd.h>

#include "fincore/reporter.h"
#include "files/file_places.h"
#include "files/screen_file.h"
#include "settings/file_lookup.h"
#include "worksheet/line_ops.h"
#include "worksheet/variant_switch.h"
#include "worksheet/worksheet_empty.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

std::string BackupName(ScreenKind screen) { return std::string(kScriptBackupMark) + std::string(ScreenCode(screen)); }

void ClearForScript(ScreenKind screen) {
  ClearScreenData(screen);
  ClearFlagsOnScreenClear(screen);
}

// The unsaved mark the screen had before the script took it.
void RestoreMark(ScreenKind screen, bool unsaved) {
  if (unsaved) MarkDataChanged(screen);
  else MarkScreenSaved(screen);
}

}  // namespace

std::string ScriptBackupPath(ScreenKind screen) { return JoinPath(SettingsDirectory(), BackupName(screen)); }

bool WorksheetAside::PutAside(ScreenKind screen) {
  if (screen < kPVL || screen > kRBT || failed_) return !failed_;
  if (named_[screen]) return true;
  // Set before any work, so a second mention returns at once and cannot save over the backup.
  named_[screen] = true;
  unsavedBefore_[screen] = ScreenUnsaved(screen);
  if (WorksheetIsEmpty(screen)) return true;
  const std::string dir = SettingsDirectory();
  if (const std::optional<std::string> left = FindNameIgnoringCase(dir, BackupName(screen))) {
    CurrentReporter().Message("A worksheet put aside by an earlier script is still in " + JoinPath(dir, *left) +
                              ".  Load or remove it first.");
    // The worksheet is still in memory, so PutBack must skip it; otherwise it would be cleared as
    // if it had been empty.
    untouched_[screen] = true;
    failed_ = true;
    return false;
  }
  if (!SaveScreenFile(ScriptBackupPath(screen), FileUse::kBackup)) {
    untouched_[screen] = true;
    failed_ = true;
    return false;
  }
  saved_[screen] = true;
  SwitchVariant(screen, false);
  ClearForScript(screen);
  return true;
}

bool WorksheetAside::PutBack() {
  bool all = true;
  for (int s = kPVL; s <= kRBT; ++s) {
    const auto screen = static_cast<ScreenKind>(s);
    if (!named_[s] || untouched_[s]) continue;
    // Nothing was saved because the screen was empty, so what the script left there is cleared.
    if (!saved_[s]) {
      ClearForScript(screen);
      RestoreMark(screen, unsavedBefore_[s]);
      continue;
    }
    const std::string path = ScriptBackupPath(screen);
    // The backup is deleted only after a successful load; a file left behind makes a later
    // PutAside refuse.
    if (LoadScreenFile(path, 0, screen, FileUse::kBackup)) {
      ::unlink(path.c_str());
      RestoreMark(screen, unsavedBefore_[s]);
    } else {
      CurrentReporter().Message("Your worksheet is kept in " + path + ".");
      all = false;
    }
  }
  return all;
}

}  // namespace kvx
