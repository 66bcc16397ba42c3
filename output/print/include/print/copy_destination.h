// The two questions before a screen goes out: where to (file, printer, or for the
// spreadsheet-minded a WK1 file), and under which name.
#pragma once
#include <string>
#include <string_view>

#include "print/output_engine.h"
#include "print/print_destination.h"

namespace kvx {

inline constexpr std::string_view kCopyWhereText = "Copy screen to file [F] or to printer [P] (or ESC to cancel) ? ";
inline constexpr std::string_view kCopyFormatText = "Lotus [L] or Word Processor [W] format ? ";
inline constexpr std::string_view kFileNamePrompt = " Name to use for saved file: ";
// An output name that is empty or begins with "." (it would hide the file) is refused with:
inline constexpr std::string_view kSpecifyFileNameText = "Please specify a file name.";

// F, P, Enter (the printer) or Esc; with spreadsheets allowed F asks the format, L or W.
DestinationKind AskCopyDestination(bool spreadsheetAllowed);

enum class NameMode { kName, kPattern };

struct FileNameAnswer {
  std::string path;  // empty: the user gave up; a device name stands alone
  FileMode mode = FileMode::kReplace;
};

// The name line on row 25: an 8-character field followed by "." and the extension, or a
// 12-character field without one. A device name typed there (PRN, LPT1, ...) is answered
// as it is; any other name is a bare name in `directory`, upper-cased, the extension
// added. An existing file asks " Overwrite " + path + " [Y/N] ? " (" Append to " for a
// worksheet file, whose extension begins with "%"): Y takes it, N asks again, Esc gives
// up. In pattern mode the field holds wildcards and an existing file is simply taken.
// `initial` is what the field starts with outside pattern mode.
FileNameAnswer AskFileName(std::string_view prompt, std::string_view directory, std::string_view extension,
                           NameMode mode, std::string_view initial);

}  // namespace kvx
