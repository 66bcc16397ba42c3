#include "examples/example_text.h"

#include <charconv>

#include "console/cell_buffer.h"

namespace kvx {
namespace {

constexpr int kMaxBlocksListed = 24;

class Reader {
 public:
  Reader(std::string_view file, size_t pos) : file_(file), pos_(pos) {}
  bool Line(std::string_view* line) {
    if (pos_ >= file_.size()) return false;
    size_t end = file_.find('\n', pos_);
    if (end == std::string_view::npos) end = file_.size();
    std::string_view l = file_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    pos_ = end + 1;
    *line = l;
    return true;
  }

 private:
  std::string_view file_;
  size_t pos_;
};

// A leading number of a line and what follows it (past one blank).
bool LeadingNumber(std::string_view line, int* value, std::string_view* rest) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), *value);
  if (ec != std::errc() || end == line.data()) return false;
  std::string_view r(end, static_cast<size_t>(line.data() + line.size() - end));
  if (!r.empty() && r.front() == ' ') r.remove_prefix(1);
  *rest = r;
  return true;
}

}  // namespace

std::optional<ExampleText> ReadExampleText(std::string_view file, size_t offset, ScreenKind screen) {
  if (offset >= file.size()) return std::nullopt;
  Reader r(file, offset);
  std::string_view line, rest;
  int count = 0;
  if (!r.Line(&line) || !LeadingNumber(line, &count, &rest) || count < 0 || count > kMaxBlocksListed)
    return std::nullopt;
  ExampleText out;
  for (int i = 0; i < count; ++i) {
    int block = 0, row = 0;
    std::string_view after;
    if (!r.Line(&line) || !LeadingNumber(line, &block, &rest) || !LeadingNumber(rest, &row, &after))
      return std::nullopt;
    if (block < 1 || block > kBlockCount) return std::nullopt;
    const BlockRecord b = BlockInfo(block);
    if (b.screen != screen || row < 1 || row > kScreenRows || row <= b.topRow) return std::nullopt;
    out.bottoms.push_back({block, row});
  }
  for (;;) {
    int row = 0;
    if (!r.Line(&line) || !LeadingNumber(line, &row, &rest)) return std::nullopt;
    if (row == 0) break;
    if (row < 1 || row > kScreenRows) return std::nullopt;
    out.lines.push_back({row, std::string(rest.substr(0, kOverlayWidth))});
  }
  return out;
}

}  // namespace kvx
