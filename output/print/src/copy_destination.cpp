#include "print/copy_destination.h"

#include <sys/stat.h>

#include <cctype>
#include <optional>

#include "console/console.h"
#include "fincore/reporter.h"
#include "listwin/name_field.h"
#include "settings/file_lookup.h"
#include "windows/attributes.h"
#include "windows/edit_line.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

constexpr int kNameWithExtension = 8;
constexpr int kNameWithoutExtension = 12;

// A name that stays inside its directory: not empty, no separator, not only dots.
bool IsBareFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find_first_not_of('.') != std::string_view::npos;
}

// A link counts as the name it is (it will be replaced), wherever it points.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

DestinationKind AskCopyDestination(bool spreadsheetAllowed) {
  for (;;) {
    const KeyCode k = ShowMessage(kCopyWhereText);
    if (k.ch == 27) return kToNone;
    if (k.ch == 'P' || k.ch == 13) return kToPrinter;
    if (k.ch != 'F') continue;
    if (!spreadsheetAllowed) return kToTextFile;
    for (;;) {
      const KeyCode f = ShowMessage(kCopyFormatText);
      if (f.ch == 27) return kToNone;
      if (f.ch == 'L') return kToSpreadsheet;
      if (f.ch == 'W') return kToTextFile;
    }
  }
}

FileNameAnswer AskFileName(std::string_view prompt, std::string_view directory, std::string_view extension,
                           NameMode mode, std::string_view initial) {
  const bool withExtension = !extension.empty();
  const int width = withExtension ? kNameWithExtension : kNameWithoutExtension;
  std::string allowed(kFileNameCharacters);
  if (!withExtension) allowed += '.';
  if (mode == NameMode::kPattern) allowed += "*?";
  std::string start(mode == NameMode::kPattern ? (withExtension ? "*" : "*.*") : initial);
  const std::string after = withExtension ? "." + std::string(extension) : "";
  for (;;) {
    const std::optional<std::string> typed =
        AskFieldOnBottomRow(prompt.empty() ? kFileNamePrompt : prompt, start, width, after, allowed);
    if (!typed || typed->empty()) return {};
    start = *typed;
    if (IsDeviceName(*typed)) return {*typed, FileMode::kReplace};
    // A name that would hide the file from listings (".BASHRC") is no name for an output.
    if (typed->front() == '.') {
      CurrentReporter().Message(kSpecifyFileNameText);
      continue;
    }
    if (!IsBareFileName(*typed)) continue;
    const std::string file = *typed + after;
    // An existing file keeps the spelling it has on disk, so no second file appears
    // beside it in another case.
    const std::string onDisk = FindNameIgnoringCase(directory, file).value_or(file);
    const std::string path = JoinPath(directory, onDisk);
    if (mode == NameMode::kPattern || !Exists(path)) return {path, FileMode::kReplace};
    const bool worksheetFile = extension.substr(0, 1) == "%";
    const std::string question = (worksheetFile ? " Append to " : " Overwrite ") + path + " [Y/N] ? ";
    switch (CurrentReporter().Question(question)) {
      case YesNo::kYes: return {path, worksheetFile ? FileMode::kAppend : FileMode::kReplace};
      case YesNo::kNo: continue;
      case YesNo::kEsc: return {};
    }
  }
}

}  // namespace kvx
