// Turning the bytes of a settings file into a record and back. A file is accepted only at
// 797 or 798 bytes with '%' as its third byte; its version word chooses which of the three
// layouts it holds, and fields an older layout lacks keep their built-in values. Whatever a
// damaged file holds, the record that comes out is one every reader can trust: strings fit
// their capacities, names are bare names, enumerated fields hold one of their values.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "settings/settings_record.h"

namespace kvx {

enum class SettingsImageResult { kRead, kWrongSize, kBadSignature };

// On kRead, record is the file's settings; otherwise record is left as it was.
SettingsImageResult ReadSettingsImage(std::span<const std::uint8_t> image,
                                      SettingsRecord& record);

// Puts back the built-in value of every field that holds what its field cannot hold, and
// zeroes the unused bytes of every string. Reserved bytes are left as they are. Answers the
// number of fields put back.
int RepairSettings(SettingsRecord& record);

// The 798 bytes to write. The bytes of each string after its length are written as zeros
// (not whatever happened to be in memory), so that equal settings give equal files.
std::array<std::uint8_t, kSettingsSize> SettingsImage(const SettingsRecord& record);

}  // namespace kvx
