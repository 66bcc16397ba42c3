// The version text: the settings version word's high byte, a point, the low byte in two
// digits, then "-copr" (3.28-copr for the word 796).
#pragma once
#include <cstdint>
#include <string>

namespace kvx {

inline constexpr uint16_t kVersionWord = 796;  // the settings record's version

std::string VersionText(uint16_t versionWord = kVersionWord);

}  // namespace kvx
