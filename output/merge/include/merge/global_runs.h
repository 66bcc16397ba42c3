// The three global runs over the saved worksheets of a screen whose names match a mask:
// merge the lines shown now into each (placed by date, recalculated, saved), print or file
// each one recalculated, or make each one's table. The worksheet on the screen is saved
// as the safety copy B4GLOBAL.<code> beside SETTINGS.% first and loaded back at the end,
// so the user finds it exactly as it was. A worksheet that cannot be loaded is skipped and
// never saved; every message shown while a worksheet is worked on names its file.
#pragma once
#include <string>
#include <string_view>

#include "print/print_destination.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kNoMergeDataText = "No data to merge - no action taken.";
inline constexpr std::string_view kNoMatchingFilesText = "No matching files found - no action taken.";
inline constexpr std::string_view kAllMergedText = "All files successfully merged.";
inline constexpr std::string_view kGlobalSafetyCopy = "B4GLOBAL";

// B4GLOBAL.<screen code> in the safety-copy directory.
std::string GlobalSafetyCopyPath(ScreenKind screen);

// True when every matching worksheet was loaded, merged, recalculated without a message
// and saved ("All files successfully merged." is shown then).
bool GlobalMerge(ScreenKind screen, std::string_view mask);

// Each matching worksheet, recalculated, to `destination` (the printer's device or a text
// file); a file takes the first worksheet with `mode` and the others appended.
bool GlobalOutput(ScreenKind screen, std::string_view mask, const std::string& destination, FileMode mode);

// Each matching worksheet's table, to the destination the table options hold (asked
// before, with the printer-or-file choice); no dialog between the worksheets.
bool GlobalTable(ScreenKind screen, std::string_view mask);

}  // namespace kvx
