// The directory settings: where the support files are, and where word-processor and
// spreadsheet output go. A field shows 41 columns of a path of up to 80 characters and
// scrolls over the rest; nothing is stored until F10, when each edited path is checked and
// stored in its full form, and a path left untouched is kept exactly as it was.
#pragma once
#include <array>
#include <string_view>

#include "settings_ui/dialog_frame.h"

namespace kvx {

inline constexpr int kDirectoryFields = 3;
const std::array<SettingsRow, kDirectoryFields>& DirectoryRows();

// The characters a path field takes: letters, digits, ! # $ & - . : @ \ ^ _ ` and the
// separator "/".
bool PathCharacter(char c);

// Runs the dialog on the settings in force and the support directory; true when the
// changed flag was set and the paths stored.
bool DirectorySettingsDialog();

}  // namespace kvx
