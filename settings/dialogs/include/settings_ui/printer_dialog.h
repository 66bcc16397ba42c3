// Choosing a printer: a named definition from PRINTERS.% takes effect at once, or the
// first entry of the list opens the printer settings dialog, where every printer field is
// edited and the result can be added to the list under a new name (Ctrl-F10).
#pragma once
#include <array>
#include <string_view>

#include "settings_ui/dialog_frame.h"

namespace kvx {

inline constexpr std::string_view kModifyPrinterEntry = "  --- MODIFY PRINTER DETAILS ---  ";
inline constexpr std::string_view kSelectPrinterTitle = "Select one for printer settings:";
inline constexpr std::string_view kBadCodeText = "Your printer code string is not properly formatted.";
inline constexpr std::string_view kPrinterNamePrompt = " Name to use for printer setting: ";
inline constexpr std::string_view kPrinterNotSavedText = "Printer type not saved.";
inline constexpr std::string_view kPageTooShortText =
    "The page length must be more than the top and bottom margins together (or 0 for no pages).";
inline constexpr std::string_view kPrinterListFullText =
    "The printer list holds 62 printers already.  Printer type not saved.";

inline constexpr int kPrinterFields = 17;
const std::array<HelpLines, kPrinterFields>& PrinterFieldHelp();
// "DOS Printer    " ... "Third parallel ", by port value.
std::string_view PortDialogName(int port);

// The "Printer" item of the Settings menu (Alt-2). True when the settings changed.
bool ChoosePrinter();
// True when the dialog ended with the settings kept and changed.
bool PrinterSettingsDialog();
// Asks for a name and adds the printer settings in force to PRINTERS.% under it.
void SavePrinterDefinition();

}  // namespace kvx
