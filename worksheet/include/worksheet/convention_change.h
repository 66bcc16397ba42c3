// When the settings change, the values already on the worksheets are re-expressed so that
// what the user typed keeps meaning what it meant: a two-digit year follows the new
// century-dividing year, and a rate typed as a loan rate stays the same loan rate under
// the new compounding.
#pragma once
#include "settings/settings_record.h"

namespace kvx {

void ApplyConventionChange(const SettingsRecord& before, const SettingsRecord& after);

}  // namespace kvx
