// The support sources are UTF-8 text; the files the program reads hold CP437 bytes. One
// decoding for the build tools that turn one into the other.
#pragma once
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace kvx {

// The CP437 bytes of a UTF-8 line. False, with the offending character's place in *bad,
// when the line is not UTF-8, holds a control character, or holds a character the code
// page has no glyph for.
inline bool Utf8LineToCp437(std::string_view utf8, std::string* out, size_t* bad) {
  out->clear();
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) return *bad = i, false;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c >> 6) != 0x2) return *bad = i, false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const uint8_t byte = cp < 0x20 || cp == 0x7F ? 0 : UnicodeToCp437(cp);
    if (byte == 0) return *bad = i, false;
    out->push_back(static_cast<char>(byte));
    i += len;
  }
  return true;
}

}  // namespace kvx
