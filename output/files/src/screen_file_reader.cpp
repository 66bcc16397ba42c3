/*
 * Finds entries in a screen file and decodes them into a screen image, without touching the
 * worksheet. Decoding goes strictly forward: version and signature, variant and settings, the
 * block table, the packed lines, the actuarial record where the screen has one, and the end byte.
 * Each stage relies on the checks before it, as the table fixes how many lines are read and the
 * variant fixes their layout. Entries from before the binary format go to the text decoder
 * instead. Listing the entries of a file repeats the same search and decoding from one end byte to
 * the next.
 */
#include "files/screen_file_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "files/packed_line.h"

namespace kvx {

namespace {

// The counts and the already fitted scroll offset of one block, kept until all blocks have been
// checked.
struct TableEntry {
  int lines = 0;
  int offset = 0;
};

// A block's scroll offset within what its lines allow: the window may show one empty line
// after the last and never reaches past line 127.
int FitOffset(const BlockRecord& b, int lines, int offset) {
  if (!b.scrolls) return 0;
  // With 10 rows and 25 lines the limit is 25 - 10 + 2 = 17, so a stored offset of 40 becomes 17.
  // With 5 lines the difference is negative and the limit is 0.
  const int most = std::min(std::max(lines - b.rows + 2, 0), kMaxLines - b.rows);
  return std::clamp(offset, 0, std::max(most, 0));
}

// Whatever was decoded before the error, such as the version, stays in the result; only the error
// field says whether the rest may be used.
DecodedEntry Fail(DecodedEntry d, ScreenFileError e) {
  d.error = e;
  return d;
}

}  // namespace

std::string_view ScreenFileErrorText(ScreenFileError error) {
  switch (error) {
    case ScreenFileError::kNone: return {};
    case ScreenFileError::kCannotRead: return kCannotReadText;
    case ScreenFileError::kNotKalvix: return kNotKalvixText;
    case ScreenFileError::kNoMemory: return kNoMemoryText;
    case ScreenFileError::kReadError: return kReadErrorText;
    case ScreenFileError::kOldReadError: return kOldReadErrorText;
  }
  return {};
}

// A nonzero offset must lie at or before the end byte of the entry to be skipped. The next entry
// starts after the first line end or Ctrl-Z behind that byte, and both must be found within
// kEntrySearchBytes. The result can equal the file size, so callers test for that.
std::optional<size_t> EntryStart(std::span<const uint8_t> file, size_t offset) {
  if (offset == 0) return file.empty() ? std::nullopt : std::optional<size_t>(0);
  if (offset >= file.size()) return std::nullopt;
  const size_t end = std::min(file.size(), offset + kEntrySearchBytes);
  for (size_t i = offset; i < end; ++i) {
    if (file[i] != kEntryEnd) continue;
    for (size_t j = i + 1; j < end; ++j)
      if (file[j] == '\n' || file[j] == kCtrlZ) return j + 1;
    return std::nullopt;
  }
  return std::nullopt;
}

DecodedEntry DecodeScreenEntry(std::span<const uint8_t> data, ScreenKind screen, size_t freeMemory) {
  DecodedEntry d;
  if (data.size() < 3 || screen < kPVL || screen > kRBT) return Fail(d, ScreenFileError::kCannotRead);
  // Low byte first: 2C 01 is version 300.
  d.version = data[0] | (data[1] << 8);
  if (data[2] != kScreenFileSignature) return Fail(d, ScreenFileError::kNotKalvix);
  // This path leaves the length unset, which is why ScreenEntryOffsets stops at such an entry.
  if (d.version < kFirstBinaryVersion) {
    d.oldText = true;
    std::optional<OldTextEntry> old = DecodeOldTextEntry(data, screen, d.version);
    if (!old) return Fail(d, ScreenFileError::kOldReadError);
    d.old = std::move(*old);
    return d;
  }
  // From here on the head and the table can be read at fixed positions without further size
  // checks.
  if (data.size() < static_cast<size_t>(kLinesOffset)) return Fail(d, ScreenFileError::kReadError);
  // A later program's layout may differ in any field: read as ours it would be nonsense.
  if (d.version > kScreenFileVersion) return Fail(d, ScreenFileError::kReadError);

  ScreenImage& image = d.image;
  image.screen = screen;
  if (data[3] > 1) return Fail(d, ScreenFileError::kReadError);
  // On a screen without a variant a stored 1 is accepted but has no effect.
  image.variant = ScreenInfo(screen).hasVariant && data[3] == 1;
  std::memcpy(image.settings.data(), data.data() + 4, image.settings.size());

  // The block table: one entry per block of the screen in the saved variant, in order.
  const CatalogueLayout layout = ImageLayout(image);
  const BlockId first = FirstBlock(screen), last = ImageLastBlock(image, d.version);
  std::array<TableEntry, kBlockCount + 1> table{};
  size_t totalLines = 0;
  for (BlockId b = first; b <= last; ++b) {
    const size_t at = kHeadBytes + 3 * static_cast<size_t>(b - first);
    if (at + 3 > static_cast<size_t>(kLinesOffset)) return Fail(d, ScreenFileError::kReadError);
    const BlockRecord info = BlockInfo(b, layout);
    const int id = data[at], offset = data[at + 1], lines = data[at + 2];
    // The blocks must appear in exactly the expected order. An offset within kMaxLines that does
    // not suit the line count is corrected by FitOffset, not refused.
    if (id != b || lines > info.capacity || offset > kMaxLines) return Fail(d, ScreenFileError::kReadError);
    table[static_cast<size_t>(b)] = {lines, FitOffset(info, lines, offset)};
    totalLines += static_cast<size_t>(lines);
  }
  // Tested before any line is allocated. Dividing the memory avoids the overflow that multiplying
  // the line count could cause.
  if (totalLines > freeMemory / sizeof(LineRecord)) return Fail(d, ScreenFileError::kNoMemory);

  // The lines. The ledger's layout (block 24) does not depend on the method, so block 23
  // need not be read first.
  size_t p = kLinesOffset;
  const bool oldLedger = d.version <= kOldLedgerVersion;
  for (BlockId b = first; b <= last; ++b) {
    // The size follows the file's version, so an old block 24 line moves p by 48 bytes and not by
    // 55.
    const size_t size = static_cast<size_t>(PackedLineSize(b, layout.variableRate, d.version));
    BlockLines& block = image.blocks[static_cast<size_t>(b)];
    block.offset = table[static_cast<size_t>(b)].offset;
    block.lines.resize(static_cast<size_t>(table[static_cast<size_t>(b)].lines));
    for (LineRecord& line : block.lines) {
      // p has not passed the end of the data at this point, so the subtraction cannot wrap around.
      if (data.size() - p < size) return Fail(d, ScreenFileError::kReadError);
      if (!UnpackLine(b, layout, oldLedger, data.data() + p, line)) return Fail(d, ScreenFileError::kReadError);
      p += size;
    }
  }

  if (CarriesActuarialRecord(screen)) {
    if (data.size() - p < static_cast<size_t>(kActuarialHeadBytes)) return Fail(d, ScreenFileError::kReadError);
    std::copy_n(data.data() + p, kActuarialHeadBytes, image.actuarial.bytes.begin());
    p += kActuarialHeadBytes;
    // Files of old versions end here; the rest of the record comes only with the names.
    if (data.size() - p > 20) {
      std::copy_n(data.data() + p, kActuarialTailBytes, image.actuarial.bytes.begin() + kActuarialHeadBytes);
      p += kActuarialTailBytes;
      std::memcpy(&image.maleLifeTable, data.data() + p, kLifeTableNameBytes);
      std::memcpy(&image.femaleLifeTable, data.data() + p + kLifeTableNameBytes, kLifeTableNameBytes);
      p += 2 * kLifeTableNameBytes;
      image.actuarialTail = true;
    } else {
      std::copy_n(EmptyActuarialRecord().bytes.begin() + kActuarialHeadBytes, kActuarialTailBytes,
                  image.actuarial.bytes.begin() + kActuarialHeadBytes);
    }
  }
  // The end byte must stand exactly where the lines and the record stop. This also catches a file
  // whose sizes do not add up.
  if (p >= data.size() || data[p] != kEntryEnd) return Fail(d, ScreenFileError::kReadError);
  d.length = p + 1;
  return d;
}

// Returns load offsets, not entry starts: 0 for the first entry, then the end byte of the one
// before. The list stops at the first entry that fails to decode or is in the old text form.
std::vector<size_t> ScreenEntryOffsets(std::span<const uint8_t> file, ScreenKind screen) {
  std::vector<size_t> offsets;
  size_t load = 0;
  for (;;) {
    const std::optional<size_t> start = EntryStart(file, load);
    if (!start || *start >= file.size()) break;
    // The largest possible value turns the memory check off, as each decoded image is dropped
    // after its length is used.
    const DecodedEntry d = DecodeScreenEntry(file.subspan(*start), screen, std::numeric_limits<size_t>::max());
    if (d.error != ScreenFileError::kNone || d.oldText) break;
    offsets.push_back(load);
    // An entry of 500 bytes at 0 ends at byte 499. With CR LF behind it, a search from 499 finds
    // the next start at 502.
    load = *start + d.length - 1;  // the entry's end byte: a load there finds the next one
  }
  return offsets;
}

}  // namespace kvx
