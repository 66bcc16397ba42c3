// The computational settings a data-screen file carries (settings offsets 31 to 40) and
// which of them matter when it is loaded on each screen. When the file's differ from those
// in force the user is asked whether to take them:
//   amortization: century year to exact method compared, COLA month to exact method taken;
//   mortgage: only the Canadian and daily bits of the payments per year compared, the
//     payments per year taken;
//   others: century year, payments per year, basis and exact method (and on the present
//     value screen the COLA month) compared and taken.
#pragma once
#include <array>
#include <cstdint>

#include "files/screen_file_format.h"
#include "settings/settings_record.h"
#include "worksheet/catalogue.h"

namespace kvx {

using SettingsBytes = std::array<uint8_t, kSettingsCopyBytes>;
using SettingsGiven = std::array<bool, kSettingsCopyBytes>;
inline constexpr SettingsGiven kAllSettingsGiven = {true, true, true, true, true,
                                                    true, true, true, true, true};

// True when a compared field the file gives differs from the one in force.
bool FileDefaultsDiffer(ScreenKind screen, const SettingsBytes& file, const SettingsRecord& current,
                        const SettingsGiven& given = kAllSettingsGiven);
// Takes the file's fields for the screen (those it gives) into the settings.
void TakeFileDefaults(ScreenKind screen, const SettingsBytes& file, SettingsRecord& settings,
                      const SettingsGiven& given = kAllSettingsGiven);

// "Load relevant computational defaults with data file [Y/N] ? " on the message line;
// true for Y.
bool AskLoadDefaults();

}  // namespace kvx
