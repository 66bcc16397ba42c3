// Any bytes as a settings file: the reader must never read past them, and whatever record
// it accepts must come out whole: strings within their capacities, and written back the
// same way it was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "settings/settings_image.h"
#include "settings/settings_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::SettingsRecord record = kvx::DefaultSettings();
  if (kvx::ReadSettingsImage(std::span<const std::uint8_t>(data, size), record) !=
      kvx::SettingsImageResult::kRead) {
    return 0;
  }
  if (!record.headerName.LengthValid() || !record.printerName.LengthValid() ||
      !record.networkPath.LengthValid() || !record.spreadsheetPath.LengthValid() ||
      record.lastScreen > 6) {
    std::abort();
  }
  // A repaired record needs no more repair, and reads back as itself.
  kvx::SettingsRecord again = record;
  if (kvx::RepairSettings(again) != 0) std::abort();
  const auto image = kvx::SettingsImage(record);
  kvx::SettingsRecord reread{};
  if (kvx::ReadSettingsImage(image, reread) != kvx::SettingsImageResult::kRead ||
      std::memcmp(reread.Bytes(), record.Bytes(), kvx::kSettingsSize) != 0) {
    std::abort();
  }
  // The same bytes as settings words, as a script might hold them.
  kvx::ParseSettingsWords(
      std::string_view(reinterpret_cast<const char*>(data), size), record);
  return 0;
}
