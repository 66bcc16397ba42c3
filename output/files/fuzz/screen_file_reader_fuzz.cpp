// Feeds any bytes to the data-screen file reader, on every screen, at the start and at an
// offset the first byte picks, and to the multi-entry walker and the append rule: none of
// them may read outside the bytes or fail to return.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "files/screen_file_reader.h"
#include "files/screen_file_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const size_t offset = size == 0 ? 0 : data[0] % (size + 1);
  for (int s = kvx::kPVL; s <= kvx::kRBT; ++s) {
    const auto screen = static_cast<kvx::ScreenKind>(s);
    for (size_t at : {size_t{0}, offset}) {
      if (std::optional<size_t> start = kvx::EntryStart(file, at); start && *start <= size)
        kvx::DecodeScreenEntry(file.subspan(*start), screen, std::numeric_limits<size_t>::max());
    }
    kvx::ScreenEntryOffsets(file, screen);
  }
  kvx::AppendEntry(file, file.first(size / 2));
  return 0;
}
