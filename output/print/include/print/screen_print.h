// Screen copies and worksheet prints: one print job of the screen to a named file or
// device. A copy takes the 24 rows of the screen as shown (runs of empty rows shrink to
// one); a worksheet print takes the whole worksheet, every line of each block that has
// lines scrolled out of view, from the model. Both end with the settings line. Output
// cells (computed values) are marked so that a printer's emphasis codes frame them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "print/print_destination.h"

namespace kvx {

inline constexpr std::string_view kJobTitle = "Kalvix";

// The text rows a job prints, without the settings line (tests compare them).
std::vector<std::string> VisibleScreenRows();
std::vector<std::string> WorksheetRows();

// A print job to `name` (a device name or a file path). The destination kind of the
// output channel becomes printer when the name is the printer's device, else text file.
// False when nothing was printed or the job was cancelled.
bool PrintScreen(std::string_view name, FileMode mode = FileMode::kReplace);
bool CopyScreen(std::string_view name, FileMode mode = FileMode::kReplace);

// The printer's device name for the settings in force ("PRN", "LPT1", ...).
std::string PrinterDevice();

}  // namespace kvx
