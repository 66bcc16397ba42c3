// Turning a screen image into the bytes of one data-screen file entry (layout in
// screen_file_format.h), and placing a new entry in a multi-entry file.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "files/screen_image.h"

namespace kvx {

// The entry, ending with the end byte. Nullopt when a value cannot be held by
// the file's 6-byte reals (NaN, an infinity, beyond the real's range): nothing is written.
std::optional<std::vector<uint8_t>> EncodeScreenEntry(const ScreenImage& image);

// A multi-entry file with a new entry: the old bytes are kept up to the last end byte and
// the rest of its line (line feed or Ctrl-Z), and the entry follows. A file with no end
// byte at all is kept whole unless it holds 2 bytes or less.
std::vector<uint8_t> AppendEntry(std::span<const uint8_t> oldFile, std::span<const uint8_t> entry);

}  // namespace kvx
