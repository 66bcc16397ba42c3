/*
 * Builds the bytes of one screen entry and joins an entry to the existing contents of a file. The
 * layout has to match what the reader expects: a head of fixed size with the block table, the
 * packed lines in block order, the optional actuarial record and an end byte.
 */
#include "files/screen_file_writer.h"

#include "files/packed_line.h"

namespace kvx {

std::optional<std::vector<uint8_t>> EncodeScreenEntry(const ScreenImage& image) {
  const CatalogueLayout layout = ImageLayout(image);
  const BlockId first = FirstBlock(image.screen), last = ImageLastBlock(image);
  std::vector<uint8_t> out(kLinesOffset, 0);
  out[0] = static_cast<uint8_t>(kScreenFileVersion & 0xFF);
  out[1] = static_cast<uint8_t>(kScreenFileVersion >> 8);
  out[2] = kScreenFileSignature;
  out[3] = image.variant ? 1 : 0;
  std::copy(image.settings.begin(), image.settings.end(), out.begin() + 4);
  size_t entry = kHeadBytes;
  // Three bytes per block: its number, scroll offset and line count. Table space that is not
  // needed stays zero.
  for (BlockId b = first; b <= last; ++b, entry += 3) {
    const BlockLines& lines = image.blocks[static_cast<size_t>(b)];
    out[entry] = static_cast<uint8_t>(b);
    out[entry + 1] = static_cast<uint8_t>(lines.offset);
    out[entry + 2] = static_cast<uint8_t>(lines.lines.size());
  }
  for (BlockId b = first; b <= last; ++b) {
    const int size = PackedLineSize(b, layout.variableRate, kScreenFileVersion);
    for (const LineRecord& line : image.blocks[static_cast<size_t>(b)].lines) {
      uint8_t packed[kMaxPackedLine];
      // One line that cannot be packed gives up the whole entry, so no partial entry is returned.
      if (!PackLine(b, layout, line, packed)) return std::nullopt;
      out.insert(out.end(), packed, packed + size);
    }
  }
  if (CarriesActuarialRecord(image.screen)) {
    out.insert(out.end(), image.actuarial.bytes.begin(), image.actuarial.bytes.end());
    const auto* male = reinterpret_cast<const uint8_t*>(&image.maleLifeTable);
    const auto* female = reinterpret_cast<const uint8_t*>(&image.femaleLifeTable);
    out.insert(out.end(), male, male + kLifeTableNameBytes);
    out.insert(out.end(), female, female + kLifeTableNameBytes);
  }
  out.push_back(kEntryEnd);
  return out;
}

std::vector<uint8_t> AppendEntry(std::span<const uint8_t> oldFile, std::span<const uint8_t> entry) {
  // Up to two bytes count as an empty file. A longer file without any end byte is kept whole.
  size_t keep = oldFile.size() <= 2 ? 0 : oldFile.size();
  bool lineEndMissing = false;
  for (size_t i = oldFile.size(); i-- > 0;) {
    if (oldFile[i] != kEntryEnd) continue;
    keep = oldFile.size();
    lineEndMissing = true;
    for (size_t j = i + 1; j < oldFile.size(); ++j)
      if (oldFile[j] == '\n' || oldFile[j] == kCtrlZ) {
        // Anything behind the line end that closes the last entry is dropped.
        keep = j + 1;
        lineEndMissing = false;
        break;
      }
    // With the end byte at 499 and Ctrl-Z at 500, keep goes from 501 back to 500, and CR LF takes
    // the mark's place.
    if (oldFile[keep - 1] == kCtrlZ) {  // an end-of-file mark would hide the new entry
      --keep;
      lineEndMissing = true;
    }
    break;
  }
  std::vector<uint8_t> out(oldFile.begin(), oldFile.begin() + static_cast<std::ptrdiff_t>(keep));
  // An entry appended straight after an end byte would be skipped as the rest of its line.
  if (lineEndMissing) out.insert(out.end(), {'\r', '\n'});
  out.insert(out.end(), entry.begin(), entry.end());
  out.push_back('\r');
  out.push_back('\n');
  return out;
}

}  // namespace kvx
