/*
 * Saves a worksheet screen to a file and loads one back, tying the byte encoding to the user's
 * messages, settings and screen flags. A save commits the pending cell, captures and encodes the
 * screen, joins the result to older entries if the extension calls for it, and writes it with
 * retries. A load finds and decodes the entry completely before it touches the worksheet, so a
 * refused file leaves the user's data alone. Saves and loads made for the user also update the
 * remembered name and the saved state, which backups do not.
 */
#include "files/screen_file.h"

#include <cctype>
#include <cstring>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "fincore/reporter.h"
#include "listwin/file_listing.h"
#include "files/file_places.h"
#include "files/header_copy.h"
#include "files/last_file_name.h"
#include "files/load_defaults.h"
#include "files/screen_file_reader.h"
#include "files/screen_file_writer.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/text_check.h"
#include "settings/user_file.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "text/io_result.h"
#include "windows/memory_budget.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// Larger than any entry a screen can hold many times over; a bigger file is not ours.
constexpr std::size_t kMaxScreenFileBytes = 16 * 1024 * 1024;

// toupper is undefined for negative values other than EOF, hence the cast to unsigned char first.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// Only the part after the last dot counts: "a.b.c" gives "c", and a name without a dot gives an
// empty string.
std::string ExtensionOf(std::string_view path) {
  const std::string name = NamePart(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The file at path, found without regard to case when the exact name is missing.
UserFileRead ReadScreenFileBytes(std::string_view path) {
  std::string p(path);
  UserFileRead r = ReadUserFile(p, kMaxScreenFileBytes);
  // Only a missing file starts the search by other spelling. Any other problem is returned as it
  // is, so a file that exists but cannot be read is not replaced by a namesake.
  if (r.problem != UserFileProblem::kMissing) return r;
  const std::optional<std::string> found = FindNameIgnoringCase(DirectoryPart(path), NamePart(path));
  return found ? ReadUserFile(JoinPath(DirectoryPart(path), *found), kMaxScreenFileBytes) : r;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(std::string_view path) {
  UserFileRead r = ReadScreenFileBytes(path);
  if (!r.Ok()) return std::nullopt;
  return std::move(r.bytes);
}

// Writes until done or the user gives up; false after the failure's message.
bool WriteWithRetry(std::string_view dir, std::string_view name, const std::vector<uint8_t>& bytes) {
  for (;;) {
    const int err = WriteFileAtomically(dir, name, bytes);
    if (err == 0) return true;
    const int code = IoCodeFromErrno(err, IoOp::kWrite);
    // Creating a file fails with "not found" only when its directory is missing.
    if (code == io::kFileNotFound || code == io::kPathNotFound || code == io::kInvalidDrive) {
      CurrentReporter().Message(kInvalidDirectoryText);
      return false;
    }
    if (code == io::kTooManyOpenFiles) {
      CurrentReporter().Message(kTooManyFilesOpenText);
      return false;
    }
    // Codes below 100 are not offered for retry. Escape at the retry question also ends up at the
    // message below, so the user is told that nothing was saved.
    if (code >= 100 && CheckIoResult(code) != io::kEscPressed) continue;
    CurrentReporter().Message(std::string(kNotSavedText) + "  " + JoinPath(dir, name) + ": " + std::strerror(err) + ".");
    return false;
  }
}

bool IsExamplesBackup(std::string_view path) {
  return Upper(NamePart(path)).find(kExamplesBackupMark) != std::string::npos;
}

// A life-table name from a file is kept only when it is a bare name whose table exists.
void TakeLifeTableName(NameString& setting, const NameString& fromFile, std::string_view builtIn) {
  const std::string_view name = fromFile.LengthValid() ? fromFile.View() : std::string_view();
  const std::string support = SupportDirectory();
  // Without a support directory the table cannot be looked up, and a well-formed name is then
  // accepted on its form alone. A name with an invalid length byte arrives here as empty.
  const bool ok = CheckBareName(name, 8) == TextCheck::kOk &&
                  (support.empty() || FindNameIgnoringCase(support, std::string(name) + ".ACT"));
  setting.Set(ok ? name : builtIn);
}

void Repaint(ScreenKind screen) {
  // A screen that is not the one drawn needs no painting now.
  if (DrawnScreen() != screen) return;
  PaintScreen(screen, VariantOn(screen));
  ForgetBlockScrollBars();
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b) RedrawBlock(b);
}

// With "Save HEADER with each data screen" on, a worksheet brings its own header back.
void TakeHeaderOfWorksheet(std::string_view path) {
  SettingsRecord& s = SettingsInForce();
  if (s.saveHeaderWithScreen == 0) return;
  std::string name = NamePart(path);
  // The cut is at the first dot, unlike in ExtensionOf: "a.b.c" gives "A".
  name = Upper(name.substr(0, name.find('.')));
  if (CheckBareName(name, 8) != TextCheck::kOk) return;
  if (FindNameIgnoringCase(WordProcessorDirectory(), name + ".USR")) s.headerName.Set(name);
}

// A backup brings back the user's worksheet as it was, unsaved changes included.
void FinishLoad(std::string_view path, ScreenKind screen, FileUse use, bool wasUnsaved,
                uint8_t flags) {
  if (use == FileUse::kUser) {
    MarkScreenSaved(screen);
    RememberScreenFileName(screen, path);
    TakeHeaderOfWorksheet(path);
  } else if (wasUnsaved) {
    MarkDataChanged(screen);
    flags |= kFlagChangedSinceSave;
  }
  // This replaces all the flags, which is why kFlagChangedSinceSave is added to the local value
  // above instead of being left to MarkDataChanged.
  WorksheetFlags() = flags;
  Repaint(screen);
}

void OfferFileDefaults(std::string_view path, ScreenKind screen, FileUse use,
                       const SettingsBytes& file, const SettingsGiven& given) {
  if (use == FileUse::kBackup || IsExamplesBackup(path)) return;
  // The question appears only when the file's settings differ from those in force, and nothing is
  // taken over unless the user agrees.
  if (FileDefaultsDiffer(screen, file, SettingsInForce(), given) && AskLoadDefaults())
    TakeFileDefaults(screen, file, SettingsInForce(), given);
}

}  // namespace

// Two characters starting with a percent sign name the screen by its letter; anything else is
// looked up as a screen code. Case does not matter in either form.
ScreenKind ScreenOfExtension(std::string_view extension) {
  const std::string ext = Upper(extension);
  if (ext.size() == 2 && ext[0] == '%') return ScreenFromLetter(ext[1]);
  return ScreenFromCode(ext);
}

bool IsMultiEntryExtension(std::string_view extension) {
  return !extension.empty() && extension[0] == '%';
}

bool SaveScreenFile(std::string_view path, FileUse use) {
  // The cell being typed must be accepted first, or the captured image would lack it.
  if (EntryFailed(CommitPendingEntry())) return false;  // the refusal tone has sounded
  const std::string ext = ExtensionOf(path);
  const ScreenKind screen = ScreenOfExtension(ext);
  const std::string dir = DirectoryPart(path), name = NamePart(path);
  // Encoding happens before any file is opened, so a screen that cannot be encoded leaves the
  // existing file as it was.
  const std::optional<std::vector<uint8_t>> entry =
      screen == kNoScreen ? std::nullopt : EncodeScreenEntry(CaptureScreenImage(screen));
  if (!entry) {
    CurrentReporter().Message(kNotSavedText);
    return false;
  }
  std::vector<uint8_t> bytes = *entry;
  if (IsMultiEntryExtension(ext)) {
    // The old entries are kept only if they can all be read: one that cannot is left as
    // it is, never replaced by a file of one entry.
    const UserFileRead old = ReadScreenFileBytes(path);
    // A missing file is no failure here: the entry then simply becomes the first one.
    if (!old.Ok() && old.problem != UserFileProblem::kMissing) {
      CurrentReporter().Message(std::string(kNotSavedText) + "  " + std::string(path) + ": " +
                                UserFileReason(old, kMaxScreenFileBytes) + ".");
      return false;
    }
    bytes = AppendEntry(old.bytes, *entry);
  }
  if (!WriteWithRetry(dir, name, bytes)) return false;
  // A backup must not mark the screen as saved, since the user's own file is still out of date.
  if (use == FileUse::kUser) {
    MarkScreenSaved(screen);
    RememberScreenFileName(screen, name);
    CopyHeaderWithScreen(path);
  }
  return true;
}

// The offset is 0 for the first entry, or a position from ScreenEntryOffsets for a later one;
// EntryStart turns it into the real start.
bool LoadScreenFile(std::string_view path, size_t offset, ScreenKind screen, FileUse use) {
  const std::optional<std::vector<uint8_t>> file = ReadFileBytes(path);
  const std::optional<size_t> start =
      file && file->size() >= static_cast<size_t>(kMinScreenFileBytes) ? EntryStart(*file, offset)
                                                                       : std::nullopt;
  // EntryStart may return the position just past the last byte, when only a line end follows the
  // final entry. That is not an entry either.
  if (!start || *start >= file->size()) {
    CurrentReporter().Message(kCannotReadText);
    return false;
  }
  const DecodedEntry d =
      DecodeScreenEntry(std::span<const uint8_t>(*file).subspan(*start), screen, LargestFreeChunk());
  if (d.error != ScreenFileError::kNone) {
    CurrentReporter().Message(ScreenFileErrorText(d.error));
    return false;
  }
  // Read before the worksheet is replaced, because FinishLoad needs to know whether the former
  // contents were unsaved.
  const bool wasUnsaved = ScreenUnsaved(screen);
  if (d.oldText) {
    // The defaults are settled before the cells are typed in, so the old texts are entered under
    // the settings the user has chosen.
    OfferFileDefaults(path, screen, use, d.old.settings, d.old.given);
    ApplyOldTextEntry(d.old, screen);
    if (d.old.headerName && CheckBareName(*d.old.headerName, 8) == TextCheck::kOk &&
        FindNameIgnoringCase(WordProcessorDirectory(), *d.old.headerName + ".USR"))
      SettingsInForce().headerName.Set(*d.old.headerName);
    FinishLoad(path, screen, use, wasUnsaved, kFlagCalcRequested | kFlagChangedSinceSwitch);
    return true;
  }
  OfferFileDefaults(path, screen, use, d.image.settings, kAllSettingsGiven);
  InstallScreenImage(d.image);
  // Files without the tail carry no table names, so the life tables in force stay as they are.
  if (d.image.actuarialTail) {
    TakeLifeTableName(SettingsInForce().maleLifeTable, d.image.maleLifeTable, "MALE");
    TakeLifeTableName(SettingsInForce().femaleLifeTable, d.image.femaleLifeTable, "FEMALE");
  }
  FinishLoad(path, screen, use, wasUnsaved, kFlagCalcRequested);
  return true;
}

}  // namespace kvx
