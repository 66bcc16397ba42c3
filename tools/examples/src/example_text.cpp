/*
 * Reads the text part of one example record: a count, that many lines of block and bottom row,
 * then lines of explanation up to one numbered 0. ReadExampleText takes each number through
 * LeadingNumber and refuses the whole record at the first bad line, so a caller never gets half of
 * one.
 */
#include "examples/example_text.h"

#include <charconv>

#include "console/cell_buffer.h"
#include "text/text_format.h"

namespace kvx {
namespace {

constexpr int kMaxBlocksListed = 24;

// A leading number of a line and what follows it (past one blank).
bool LeadingNumber(std::string_view line, int* value, std::string_view* rest) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), *value);
  if (ec != std::errc() || end == line.data()) return false;
  std::string_view r(end, static_cast<size_t>(line.data() + line.size() - end));
  // Only one blank goes, so further ones stay as indentation: "12  Text" gives row 12 and " Text".
  if (!r.empty() && r.front() == ' ') r.remove_prefix(1);
  *rest = r;
  return true;
}

}  // namespace

std::optional<ExampleText> ReadExampleText(std::string_view file, size_t offset, ScreenKind screen) {
  if (offset >= file.size()) return std::nullopt;
  size_t pos = offset;
  std::string_view line, rest;
  int count = 0;
  if (!NextLine(file, &pos, &line) || !LeadingNumber(line, &count, &rest) || count < 0 ||
      count > kMaxBlocksListed)
    return std::nullopt;
  ExampleText out;
  for (int i = 0; i < count; ++i) {
    int block = 0, row = 0;
    std::string_view after;
    if (!NextLine(file, &pos, &line) || !LeadingNumber(line, &block, &rest) ||
        !LeadingNumber(rest, &row, &after))
      return std::nullopt;
    if (block < 1 || block > kBlockCount) return std::nullopt;
    const BlockRecord b = BlockInfo(block);
    // The block must belong to the example's screen, and its bottom row must lie below its top
    // row.
    if (b.screen != screen || row < 1 || row > kScreenRows || row <= b.topRow) return std::nullopt;
    out.bottoms.push_back({block, row});
  }
  for (;;) {
    int row = 0;
    if (!NextLine(file, &pos, &line) || !LeadingNumber(line, &row, &rest)) return std::nullopt;
    // Row 0 is the one good end; running out of lines before it refuses the record.
    if (row == 0) break;
    if (row < 1 || row > kScreenRows) return std::nullopt;
    out.lines.push_back({row, std::string(rest.substr(0, kOverlayWidth))});
  }
  return out;
}

}  // namespace kvx
