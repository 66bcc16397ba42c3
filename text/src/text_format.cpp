/*
 * Helpers that cut, pad, search and compare text and keep no state between calls. Those that
 * return text build a new std::string, whereas NextLine hands out views into the caller's text,
 * which must outlive them. ScreenText reads a run of screen cells and passes it through Trim.
 */
#include "text/text_format.h"

#include <algorithm>

namespace kvx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string PadRight(std::string_view text, int length) {
  std::string out(text);
  // The signed comparison makes a zero or negative length add nothing, and longer text is kept
  // whole.
  if (static_cast<int>(out.size()) < length) out.append(length - out.size(), ' ');
  return out;
}

std::string Blanks(int count) { return std::string(std::max(count, 0), ' '); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at pos again and again without moving it, so the loop would not
  // end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string_view::npos;
       pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

int CountChar(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

bool NextLine(std::string_view text, size_t* pos, std::string_view* line) {
  if (*pos >= text.size()) return false;
  size_t end = text.find('\n', *pos);
  // A last line without a newline leaves *pos at size + 1, which the >= test above takes as
  // finished.
  if (end == std::string_view::npos) end = text.size();
  std::string_view l = text.substr(*pos, end - *pos);
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  *pos = end + 1;
  *line = l;
  return true;
}

bool SamePrefix(std::string_view a, std::string_view b, int n) {
  if (n <= 0) return a == b;
  std::size_t k = static_cast<std::size_t>(n);
  return a.substr(0, k) == b.substr(0, k);
}

std::string ScreenText(const CellBuffer& screen, int row, int col, int width) {
  int left = std::max(col, 1);
  // Width 10 at column 78 would end at 87 and is cut to kScreenCols.
  int right = std::min(col + width - 1, kScreenCols);
  if (!CellBuffer::InRange(row, left) || right < left) return {};
  return Trim(screen.RowText(row, left, right));
}

}  // namespace kvx
