/*
 * Runs an example in place of the user's worksheet and undoes it afterwards. ChooseExample reads
 * the file and offers a list; StartExample checks the chosen record, notes the user's state in the
 * one ExampleMode record and loads the example; LeaveExample clears that record and has
 * PutBackUserWorksheet restore what it held. The state is noted only when no example is active, so
 * it is the user's and not an example's. DrawExampleOverlay paints from the same record.
 */
#include "examples/worked_examples.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "console/console.h"
#include "examples/example_text.h"
#include "files/file_places.h"
#include "files/last_file_name.h"
#include "files/screen_file.h"
#include "files/screen_file_format.h"
#include "files/screen_file_reader.h"
#include "fincore/reporter.h"
#include "listwin/pick_list.h"
#include "settings/file_lookup.h"
#include "windows/attributes.h"
#include "windows/memory_budget.h"
#include "worksheet/cell_store.h"
#include "worksheet/convention_change.h"
#include "worksheet/line_ops.h"
#include "worksheet/worksheet_empty.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

constexpr size_t kListWidth = kExampleDescriptionWidth;
constexpr size_t kMaxExamplesFileBytes = 4u << 20;

// Filled once, before the first example replaces the user's data. A second example on the same
// screen changes only the text.
struct ExampleMode {
  bool active = false;
  ScreenKind screen = kNoScreen;    // the example's
  ScreenKind cameFrom = kNoScreen;  // where Esc goes back to
  bool pvlVariant = false, amzVariant = false;
  bool userEmpty = true;    // nothing was put aside
  bool userUnsaved = false;
  std::string userName;
  SettingsRecord userSettings{};
  ExampleText text;
};

ExampleMode& Mode() {
  static ExampleMode mode;
  return mode;
}

void Message(std::string_view text) { CurrentReporter().Message(text); }

std::optional<std::string> ReadExamplesFile() {
  std::ifstream in(ExamplesFilePath(), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  // The last block is usually short: read then fails, but gcount still tells how many bytes
  // arrived, and they must be kept.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
    // An empty string, unlike nullopt, means the file exists: ChooseExample then finds no entries
    // and calls it corrupted, not missing.
    if (bytes.size() > kMaxExamplesFileBytes) return std::string();  // not ours: no index
  }
  return bytes;
}

std::string FileText(std::string_view what) {
  return "Example file \"" + SupportDirectory() + std::string(kExamplesFileName) + "\" " + std::string(what);
}

// The user's ten computational settings back, with whatever follows from a change.
void RestoreUserSettings(const SettingsRecord& user) {
  // A copy, because the next line overwrites the record in force and ApplyConventionChange needs
  // both the old and the new settings.
  const SettingsRecord before = SettingsInForce();
  std::memcpy(SettingsInForce().Bytes() + kSettingsCopyOffset, user.Bytes() + kSettingsCopyOffset, kSettingsCopyBytes);
  if (std::memcmp(before.Bytes() + kSettingsCopyOffset, user.Bytes() + kSettingsCopyOffset, kSettingsCopyBytes) != 0)
    ApplyConventionChange(before, SettingsInForce());
}

// The user's worksheet back on its screen, from B4XMPL when it was put there; false when
// the file could not be read back (it is kept, and named).
bool PutBackUserWorksheet(const ExampleMode& m) {
  // The example's data go first, and the variants are set before the load. The unsaved mark, file
  // name and settings follow it, so they end as noted whatever the load did to them.
  ClearScreenData(m.screen);
  SetVariant(kAMZ, m.amzVariant);
  SetVariant(kPVL, m.pvlVariant);
  bool ok = true;
  if (!m.userEmpty) {
    const std::string backup = ExampleBackupPath(m.screen);
    ok = LoadScreenFile(backup, 0, m.screen, FileUse::kBackup);
    // The file is deleted only once it has been read back, as until then it holds the user's only
    // copy of the data.
    if (ok) ::unlink(backup.c_str());
    else Message("Your worksheet is kept in " + backup + ".");
  }
  if (m.userUnsaved) MarkDataChanged(m.screen);
  else MarkScreenSaved(m.screen);
  RememberScreenFileName(m.screen, m.userName);
  RestoreUserSettings(m.userSettings);
  return ok;
}

}  // namespace

std::string ExamplesFilePath() {
  const std::string dir = SupportDirectory();
  // The name may be stored in another case on a case-sensitive file system. When no match exists
  // the plain name is used, and opening it then fails as "not found".
  const std::optional<std::string> found = FindNameIgnoringCase(dir, kExamplesFileName);
  return JoinPath(dir, found ? *found : std::string(kExamplesFileName));
}

std::string ExampleBackupPath(ScreenKind screen) {
  return JoinPath(SettingsDirectory(), std::string(kExampleBackupStem) + std::string(ScreenCode(screen)));
}

std::string ExampleStatusText() {
  // The literals are split after \xF9 because E and C are hex digits and would otherwise be read
  // as part of the escape.
  std::string s = " Esc\xF9" "Exit example";
  // 17 characters before the blanks and 8 after them make 17 + 55 + 8 = 80.
  s += std::string(55, ' ');
  s += "C\xF9" "Calc  ";
  return s;
}

std::optional<ExampleEntry> ChooseExample(char list) {
  const std::optional<std::string> file = ReadExamplesFile();
  if (!file) {
    Message(FileText("not found. "));
    return std::nullopt;
  }
  const std::vector<ExampleEntry> listed = ExamplesListed(ReadExampleIndex(*file), list);
  if (listed.empty()) {
    Message(FileText("is corrupted. "));
    return std::nullopt;
  }
  std::vector<std::string> items;
  // The number counts towards the width: behind "1- " a description of full width loses its last
  // three characters.
  for (size_t i = 0; i < listed.size(); ++i)
    items.push_back((std::to_string(i + 1) + "- " + listed[i].description).substr(0, kListWidth));
  const PickResult r = PickFromListAt(items, static_cast<int>(kListWidth),
                                      list == kAllScreensLetter ? kAllExamplesTitle : kScreenExamplesTitle,
                                      kExamplesListStatus, ListLook{}, false, "");
  // The list counts from 1, so an index below 1 means nothing was chosen.
  if (r.index < 1 || static_cast<size_t>(r.index) > listed.size()) return std::nullopt;
  return listed[static_cast<size_t>(r.index - 1)];
}

bool StartExample(const ExampleEntry& entry, ScreenKind cameFrom) {
  const ScreenKind screen = entry.Screen();
  const std::optional<std::string> file = ReadExamplesFile();
  if (!file) {
    Message(FileText("not found. "));
    return false;
  }
  // Everything is read and checked before anything changes.
  const std::optional<ExampleText> text = ReadExampleText(*file, entry.offset, screen);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  const std::optional<size_t> start = text ? EntryStart(bytes, entry.offset) : std::nullopt;
  // A trial decoding whose result is dropped; it finds a damaged worksheet entry while the user's
  // data are still in place.
  const bool readable = start && *start < bytes.size() &&
                        DecodeScreenEntry(bytes.subspan(*start), screen, LargestFreeChunk()).error == ScreenFileError::kNone;
  if (!readable) {
    Message(kCannotReadExampleText);
    return false;
  }
  ExampleMode& m = Mode();
  // An example on another screen is ended first, which puts the user's worksheet back there; the
  // state of the new screen is then noted afresh below.
  if (m.active && m.screen != screen) LeaveExample();
  if (!m.active) {
    ExampleMode fresh;
    fresh.screen = screen;
    fresh.cameFrom = cameFrom;
    fresh.pvlVariant = VariantOn(kPVL);
    fresh.amzVariant = VariantOn(kAMZ);
    fresh.userEmpty = WorksheetIsEmpty(screen);
    fresh.userUnsaved = ScreenUnsaved(screen);
    fresh.userName = LastScreenFileName(screen);
    fresh.userSettings = SettingsInForce();
    // This comes before m is assigned, so a copy that cannot be written leaves example mode off
    // and the worksheet untouched.
    if (!fresh.userEmpty && !SaveScreenFile(ExampleBackupPath(screen), FileUse::kBackup)) return false;
    m = fresh;
    m.active = true;
  }
  m.text = *text;
  // This opens the file again and so can still fail after the checks above; the user's worksheet
  // is then put back and example mode ends.
  if (!LoadScreenFile(ExamplesFilePath(), entry.offset, screen, FileUse::kExample)) {
    PutBackUserWorksheet(m);
    m = ExampleMode{};
    Message(kCannotReadExampleText);
    return false;
  }
  // The example's own marks never reach the user's: they come back on leaving.
  if (m.userUnsaved) MarkDataChanged(screen);
  return true;
}

ScreenKind LeaveExample() {
  ExampleMode& m = Mode();
  if (!m.active) return kNoScreen;
  const ExampleMode was = m;
  // Example mode is off before the worksheet is put back, so whatever runs during that sees no
  // example; the copy in was supplies the data.
  m = ExampleMode{};
  PutBackUserWorksheet(was);
  return was.cameFrom != was.screen ? was.cameFrom : kNoScreen;
}

bool ExampleRunning() { return Mode().active; }
ScreenKind ExampleScreen() { return Mode().active ? Mode().screen : kNoScreen; }

void DrawExampleOverlay() {
  const ExampleMode& m = Mode();
  if (!m.active) return;
  CellBuffer& s = TheConsole().Buffer();
  constexpr uint8_t kOverlayAttr = 0x70;
  for (const ExampleText::Line& l : m.text.lines) {
    // Fills the row up to the last column, so that worksheet text to the right of a short line
    // does not show through.
    s.Fill(l.row, kOverlayFirstColumn, l.row, kScreenCols - 1, ' ', kOverlayAttr);
    s.PutText(l.row, kOverlayFirstColumn, l.text, kOverlayAttr);
  }
  s.PutText(kScreenRows, 1, ExampleStatusText(), Pick(kStatusAttr));
}

void ResetExampleMode() { Mode() = ExampleMode{}; }

}  // namespace kvx
