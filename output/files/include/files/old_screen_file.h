// The old text-based data-screen layout (versions below 512): after the version and the
// signature one byte gives the variant (used only by the amortization screen), then cell
// records follow until one whose first byte is 0xFE or the end of the file: column, screen
// row, length, and that many characters of the cell's text. Column 252 carries the
// computational settings as bytes, column 253 the header file name; the other columns are
// in the old numbering of the amortization screen and are renumbered. The texts are
// entered into their cells as if typed.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/screen_file_format.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct OldTextCell {
  BlockId block = 0;
  int line = 0;
  ColumnId column = 0;
  std::string text;  // as it will be typed: cut to the cell's width
};

struct OldTextEntry {
  bool variant = false;
  // The computational settings the file gives (offsets 31..40), and which of them it gives.
  std::array<uint8_t, kSettingsCopyBytes> settings{};
  std::array<bool, kSettingsCopyBytes> given{};
  std::optional<std::string> headerName;
  std::vector<OldTextCell> cells;
};

// data: the whole entry from its version bytes. Nullopt when a record runs past the end of
// the data, or names a column or row that is not one of the screen's cells.
std::optional<OldTextEntry> DecodeOldTextEntry(std::span<const uint8_t> data, ScreenKind screen,
                                               int version);

// Clears the screen's data and types every cell of the entry into the worksheet. A text a
// cell refuses is left out, as it would be when typed.
void ApplyOldTextEntry(const OldTextEntry& entry, ScreenKind screen);

}  // namespace kvx
