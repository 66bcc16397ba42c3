// Reading one data-screen file entry into a fresh screen image, checking every count,
// BlockId, offset and byte against what the screen can hold. Nothing here touches the
// worksheet or the screen: a damaged file gives an error and an untouched worksheet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "files/old_screen_file.h"
#include "files/screen_image.h"

namespace kvx {

enum class ScreenFileError : uint8_t {
  kNone,
  kCannotRead,    // missing, too short, no entry at the offset
  kNotKalvix,     // wrong signature
  kNoMemory,      // the lines would not fit in the memory left
  kReadError,     // a binary entry that is cut short or damaged
  kOldReadError,  // an old text entry that is cut short or damaged
};

// The message a failure shows.
std::string_view ScreenFileErrorText(ScreenFileError error);

struct DecodedEntry {
  ScreenFileError error = ScreenFileError::kNone;
  int version = 0;
  bool oldText = false;  // version below 512: `old` holds the entry, else `image`
  ScreenImage image;
  OldTextEntry old;
  size_t length = 0;  // binary entries: the bytes of the entry, end byte included
};

// Where the entry of a load at `offset` starts: at 0 for offset 0, otherwise after the
// first end byte within kEntrySearchBytes from the offset and the rest of its line (up to a
// line feed or Ctrl-Z). Nullopt when there is no such entry.
std::optional<size_t> EntryStart(std::span<const uint8_t> file, size_t offset);

// data: from the entry's first byte to the end of the file. freeMemory: what the lines may
// take (each line counts as a whole line record).
DecodedEntry DecodeScreenEntry(std::span<const uint8_t> data, ScreenKind screen, size_t freeMemory);

// The offsets that load each entry of a multi-entry file in turn (0, then each entry's end
// byte), as long as the entries read cleanly.
std::vector<size_t> ScreenEntryOffsets(std::span<const uint8_t> file, ScreenKind screen);

}  // namespace kvx
