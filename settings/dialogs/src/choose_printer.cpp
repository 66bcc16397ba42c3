/*
 * Moves printer definitions between the printers file and the settings in force, in both
 * directions. ChoosePrinter reads the file, offers its names in a list, and either applies the
 * picked definition to the record or opens the printer dialog. SavePrinterDefinition builds an
 * updated file text from the current settings under a typed name and writes it back. It runs as a
 * loop so that declining to replace an existing name leads back to the name prompt.
 */
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/file_places.h"
#include "listwin/name_field.h"
#include "listwin/pick_list.h"
#include "settings_ui/port_present.h"
#include "settings_ui/printer_dialog.h"
#include "settings_ui/printers_file.h"
#include "settings_ui/printers_store.h"
#include "text/io_result.h"
#include "text/text_format.h"
#include "windows/message_line.h"
#include "windows/yes_no.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr std::string_view kListStatus = "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel";
constexpr int kMaxSavedName = 20;
constexpr std::string_view kNameCharacters =
    " ._0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

// The answer comes from comparing the record's bytes before and after, so a choice that leaves the
// same values behind answers false.
bool ChoosePrinter() {
  SettingsRecord& s = SettingsInForce();
  const SettingsRecord before = s;
  const PrintersSource source = ReadPrintersFile(SettingsDirectory(), SupportDirectory());
  // Starting with the modify entry means that, when the file is not found, the message is followed
  // by the printer dialog instead of a list.
  std::string chosen(kModifyPrinterEntry);
  if (!source.found) {
    ShowMessage("Printer file \"" + SupportDirectory() + std::string(kPrintersFileName) + " not available.");
  } else {
    std::vector<std::string> entries{std::string(kModifyPrinterEntry)};
    for (std::string& name : OfferedPrinterNames(source.text)) entries.push_back(std::move(name));
    chosen = PickFromList(entries, kPrinterListWidth, kSelectPrinterTitle, kListStatus, ListLook{}, true,
                          s.printerName.View());
    // An empty pick leaves here, before the record has been touched.
    if (chosen.empty()) return false;
  }
  // The list gives its entries back without their trailing blanks.
  const std::string_view entry = kModifyPrinterEntry;
  const bool modify = chosen == entry.substr(0, entry.find_last_not_of(' ') + 1) || chosen == entry;
  // The name is set before the dialog opens, so a save made from inside that dialog can still
  // replace it with the typed one.
  s.printerName.Set(modify ? kModifyPrinterEntry : std::string_view(chosen));
  if (modify) PrinterSettingsDialog();
  else ApplyPrinterDefinition(source.text, chosen, s, PresentPorts());
  return std::memcmp(&before, &s, sizeof before) != 0;
}

void SavePrinterDefinition() {
  for (;;) {
    const std::optional<std::string> typed =
        EditFieldOnBottomRow(kPrinterNamePrompt, "", kMaxSavedName, "", kNameCharacters);
    // The name field takes only letters, digits, blanks, "." and "_".
    const std::string name = typed ? UpperCase(Trim(*typed)) : std::string();
    // A cancelled prompt and a blank name end the same way, with nothing written.
    if (name.empty()) {
      ShowMessage(kPrinterNotSavedText);
      return;
    }
    // Read afresh each time: what is written starts from the file as it is now.
    const PrintersSource source = ReadPrintersFile(SettingsDirectory(), SupportDirectory());
    if (HasPrinterDefinition(source.text, name) && !AskYesNo("Replace old \"" + name + "\"? ")) continue;
    const PrintersUpdate update = PrintersWithDefinition(source.text, SettingsInForce(), name);
    if (!update.ok) {
      ShowMessage(kPrinterListFullText);
      return;
    }
    // The record takes the new name after neither failure is reported, so a failed write leaves
    // the old printer name in force.
    const PrintersWriteOutcome out = WritePrintersFile(SettingsDirectory(), source, update.text);
    if (out.result == PrintersWrite::kCannotCreate) ShowMessage(kCannotCreateDriverText);
    else if (out.result == PrintersWrite::kFailed) ShowIoError(out.ioCode);
    else SettingsInForce().printerName.Set(name);
    return;
  }
}

}  // namespace kvx
