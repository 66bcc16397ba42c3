/*
 * Formats a version word, high byte first, then the low byte in at least two digits: 0x0205 gives
 * "2.05-copr".
 */
#include "settings/version_text.h"

#include <cstdio>

namespace kvx {

std::string VersionText(uint16_t versionWord) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u-copr", static_cast<unsigned>(versionWord >> 8),
                static_cast<unsigned>(versionWord & 0xFF));
  return text;
}

}  // namespace kvx
