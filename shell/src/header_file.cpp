/*
 * Keeps the header name in the settings pointing at a file that can be opened, and lets the user
 * edit that file or choose another. Both commands check the name before they start and again when
 * they end, since the file may be missing or may have been deleted or renamed in between. A name
 * that fails the check is replaced by kNoHeaderName.
 */
#include "shell/header_file.h"

#include <unistd.h>

#include "files/file_places.h"
#include "headers/header_editor.h"
#include "listwin/choose_file.h"
#include "settings/atomic_file.h"
#include "settings/file_lookup.h"
#include "settings/text_check.h"
#include "settings/user_file.h"
#include "windows/attributes.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr std::size_t kMaxHeaderName = 8;
// The page being edited, bright on blue (reverse in monochrome); the key line below it.
constexpr AttrPair kHeaderEditLook{0x1F, 0x70};
constexpr AttrPair kHeaderStatusLook{0x30, 0x70};
constexpr std::string_view kChooserTitle = "Available header files";
constexpr std::string_view kChooserStatus =
    "\x18\x19\x1A\x1B\xF9Move  \x11\xD9\xF9Select  Ctrl-D\xF9" "Delete  Ctrl-R\xF9Rename  Esc\xF9" "Exit";

std::string FileName(std::string_view name) { return std::string(name) + "." + std::string(kHeaderExtension); }

// Opens the file rather than testing that it exists, so one that cannot be read counts as unusable
// too.
bool CanOpen(const std::string& path) {
  const int fd = OpenUserFileForReading(path, nullptr, nullptr);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Empties NONE.USR (the one on disk whatever its case, else a new one); a link or a pipe
// planted under that name is replaced, never written through.
void MakeEmptyNoneFile(const std::string& dir) {
  const std::string name = FindNameIgnoringCase(dir, FileName(kNoHeaderName)).value_or(FileName(kNoHeaderName));
  WriteFileAtomically(dir, name, {});
}

}  // namespace

std::string HeaderFilePath(std::string_view dir, std::string_view name) {
  // The name must be a bare one of at most kMaxHeaderName characters before it is joined to a
  // directory; an empty result stands for a bad name as well as for a file not found.
  if (CheckBareName(name, kMaxHeaderName) != TextCheck::kOk) return {};
  const auto found = FindNameIgnoringCase(dir, FileName(name));
  return found ? JoinPath(dir, *found) : std::string();
}

void CheckHeaderFile() {
  SettingsRecord& s = SettingsInForce();
  const std::string path = HeaderFilePath(WordProcessorDirectory(), s.headerName.View());
  if (path.empty() || !CanOpen(path)) s.headerName.Set(kNoHeaderName);
}

void EditCurrentHeader() {
  CheckHeaderFile();
  SettingsRecord& s = SettingsInForce();
  EditHeader(WordProcessorDirectory(), s.headerName.View(), kHeaderExtension, Pick(kHeaderEditLook),
             Pick(kHeaderStatusLook));
  CheckHeaderFile();
}

void ChooseHeaderFile() {
  CheckHeaderFile();
  SettingsRecord& s = SettingsInForce();
  const std::string dir = WordProcessorDirectory();
  // Done before the list opens, so that the "no header" choice is there to be picked.
  MakeEmptyNoneFile(dir);
  const std::string chosen =
      ChooseFile(dir + s.headerName.Str(), kHeaderExtension, kChooserTitle, kChooserStatus, ListLook{}, false);
  // An empty result leaves the current name alone, as does a name that is too long or not bare.
  if (!chosen.empty() && CheckBareName(chosen, kMaxHeaderName) == TextCheck::kOk) s.headerName.Set(chosen);
  CheckHeaderFile();
}

}  // namespace kvx
