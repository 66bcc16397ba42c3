// The computational settings: the ten conventions every computation follows, edited in
// place over the worksheet. When the dialog closes having changed something, the settings
// line is redrawn and the values already on the worksheets are re-expressed, so that what
// the user typed keeps meaning what it meant.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings_record.h"
#include "settings_ui/dialog_frame.h"

namespace kvx {

inline constexpr std::string_view kExact360Question =
    "You have selected EXACT mode with 360 day basis.  Is this is what you want? ";

inline constexpr int kComputationalRows = 10;
const std::array<SettingsRow, kComputationalRows>& ComputationalRows();

// The three characters a row shows in columns 39 to 41.
std::string ComputationalValueText(const SettingsRecord& s, int row);

// The value keys of the rows: the COLA month after a key (unchanged for a key that means
// nothing there) and the basis after a step (360, 365, 5/0, 360 ...).
uint8_t ColaMonthAfterKey(uint8_t month, char key);
uint8_t BasisAfterStep(uint8_t basis);

// "Warning: " + "CAN" (or "DAY") + " compounding incompatible w/ USA rule=NO compounding. Change this?"
std::string CompoundingWarning(std::string_view code);

// Runs the dialog on the settings in force. True when the changed flag was set (and the
// record not put back).
bool ComputationalSettingsDialog();

}  // namespace kvx
