// PRINTERS.%: named printer definitions in keyword text, read and written as pure functions
// over the file's text, so that choosing and saving are testable without a screen.
//
//   NAME       = PCL LASER
//   PORT       = PRN
//   INIT       = <Ec>E<Ec>(10U
//   ...
//
// A definition begins with a line that begins with "NAME" and runs to the next such line
// (or an empty line, after which the file holds notes). Other lines are "KEYWORD = value",
// the value cut before any ";" (a comment) and trimmed. The names offered are those before
// the first empty line, at most 62.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"

namespace kvx {

inline constexpr std::string_view kPrintersFileName = "PRINTERS.%";
inline constexpr std::string_view kPrintersBackupName = "PRINTERS.&";
inline constexpr std::string_view kPrintersTempName = "PRINTERS.$";
inline constexpr int kMaxOfferedPrinters = 62;
inline constexpr int kPrinterListWidth = 34;
inline constexpr std::size_t kMaxPrintersFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxPrintersLine = 80;

// Which of the six ports (0 PRN .. 5 LPT3) this machine has.
using PortPresence = std::array<bool, 6>;

// The names offered for choice, as the list shows them: cut to the list's width, control
// characters shown as blanks, trailing blanks removed.
std::vector<std::string> OfferedPrinterNames(std::string_view text);

// Applies the definition whose listed name equals `name` (ignoring case). Fields the
// definition leaves out keep their values; a number that is not a whole number 0 to 99 is
// passed over, and so is a page length not above the two margins together. False when no
// definition has that name.
bool ApplyPrinterDefinition(std::string_view text, std::string_view name, SettingsRecord& s,
                            const PortPresence& present);

// The ten lines a saved definition is made of, from the settings (each line ending in the
// line end given).
std::string DefinitionText(const SettingsRecord& s, std::string_view name, std::string_view lineEnd = "\n");

// A code text as a definition line holds it: as it is when it reads back to the same
// bytes, else as list-form byte numbers.
std::string CodeForFile(std::string_view code);

// True when a definition's NAME value equals the name (ignoring case).
bool HasPrinterDefinition(std::string_view text, std::string_view name);

struct PrintersUpdate {
  bool ok = false;    // false: the list is full and nothing was made
  std::string text;   // the new file's text
};

// The file with the definition for `name` in it: in place of the definition of that name
// when there is one, else after the last definition offered (before the notes); the rest of
// the file unchanged.
PrintersUpdate PrintersWithDefinition(std::string_view text, const SettingsRecord& s, std::string_view name);

}  // namespace kvx
