// The display settings: colour or black and white, and four yes/no choices of how output
// looks and how the program starts.
#pragma once
#include <array>
#include <string>

#include "settings/settings_record.h"
#include "settings_ui/dialog_frame.h"

namespace kvx {

inline constexpr int kDisplayRows = 5;
const std::array<SettingsRow, kDisplayRows>& DisplayRows();
std::string DisplayValueText(const SettingsRecord& s, int row);

// Runs the dialog on the settings in force; true when the changed flag was set and the
// record kept. The caller applies the display mode (it knows the terminal).
bool DisplaySettingsDialog();

}  // namespace kvx
