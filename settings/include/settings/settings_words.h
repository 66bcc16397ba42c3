// The settings words of calculation scripts: each keyword sets one computational field of
// the settings ("USA" the US rule, "365/360" the basis, "PERYR12" monthly payments...).
// Unknown words are ignored. The caller recomputes the day-count constants afterwards.
#pragma once
#include <string_view>

#include "settings/settings_record.h"

namespace kvx {

// Answers how many keywords were applied.
int ParseSettingsWords(std::string_view text, SettingsRecord& record);

}  // namespace kvx
