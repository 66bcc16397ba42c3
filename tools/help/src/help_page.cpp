/*
 * Reads one page of the help file line by line, on demand. Open sets the start, and ReadNext adds
 * the offset of one more line to a table that the file's line limit caps. Has and LineAt read on
 * only as far as they need, while Count and Bytes read to the page's end, which is a form feed,
 * the end of the bytes or the limit. Visible turns the raw bytes of a line into the text to draw.
 */
#include "help/help_page.h"

#include <algorithm>

namespace kvx {
namespace {

constexpr char kHiddenMark = '\x04', kVerticalTab = '\x0B', kFormFeed = '\x0C';
constexpr size_t kMaxShown = 80;

bool IsSwitch(unsigned char c) { return c >= 1 && c <= 3; }
bool IsStructure(unsigned char c) { return c == 0x0A || c == 0x0C || c == 0x0D || c == 0x14; }

}  // namespace

HelpPage::HelpPage(const HelpFile& file)
    : file_(file), capacity_(static_cast<size_t>(file.maxLines)) {
  offsets_.reserve(capacity_ + 1);
}

void HelpPage::Open(int pageHeader) {
  page_ = pageHeader;
  offsets_.clear();
  ended_ = false;
  const uint32_t start = file_.headers[static_cast<size_t>(pageHeader)].offset;
  if (capacity_ == 0 || EndsPage(start)) {
    // An empty page leaves the table empty; ended_ then keeps ReadNext from calling back() on it.
    ended_ = true;
    endOffset_ = start;
  } else {
    offsets_.push_back(start);
  }
}

bool HelpPage::EndsPage(uint32_t offset) const {
  return offset >= file_.bytes.size() || file_.bytes[offset] == kFormFeed;
}

bool HelpPage::ReadNext() {
  if (ended_) return false;
  const std::string& b = file_.bytes;
  size_t next = b.find('\n', offsets_.back());
  next = next == std::string::npos ? b.size() : next + 1;
  // Hidden and vertical-tab lines are shown only when reading starts at them.
  while (next < b.size() && (b[next] == kHiddenMark || b[next] == kVerticalTab)) {
    const size_t lf = b.find('\n', next);
    next = lf == std::string::npos ? b.size() : lf + 1;
  }
  const uint32_t off = static_cast<uint32_t>(next);
  // With a limit of 3 and the lines a to e, the offset of d becomes the end and c is the last
  // line.
  if (offsets_.size() >= capacity_ || EndsPage(off)) {
    ended_ = true;
    endOffset_ = off;
    return false;
  }
  offsets_.push_back(off);
  return true;
}

bool HelpPage::Has(int i) {
  if (i < 0) return false;
  while (static_cast<int>(offsets_.size()) <= i)
    if (!ReadNext()) return false;
  return true;
}

int HelpPage::Count() {
  while (ReadNext()) {
  }
  return Known();
}

uint32_t HelpPage::Bytes() {
  // The end offset is set only once the page has ended, so the page is read to its end first.
  Count();
  if (offsets_.empty()) return 0;
  return endOffset_ - offsets_.front();
}

int HelpPage::LineAt(uint32_t offset) {
  if (offsets_.empty() || offset < offsets_.front()) return 0;
  int line = 0;
  // The last line that starts at or before the offset wins, so an offset inside a line gives that
  // line.
  for (int i = 0; Has(i) && Offset(i) <= offset; ++i) line = i;
  if (ended_ && offset >= endOffset_) return 0;  // past the page: it is shown from its top
  return line;
}

std::string HelpPage::Visible(int i) {
  if (!Has(i)) return {};
  const std::string& b = file_.bytes;
  const size_t start = Offset(i);
  size_t end = b.find('\n', start);
  if (end == std::string::npos) end = b.size();
  // The cap limits only what is shown of a long line; ReadNext finds the next line by its line
  // feed.
  std::string_view line(b.data() + start, std::min(end - start, kMaxHelpLineBytes));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.empty() && line.front() == kHiddenMark) {
    const size_t close = line.find(kHiddenMark, 1);
    // A hidden part that is never closed hides the whole line. After a closed one, leading control
    // characters go too, up to the first look switch or printable character.
    line.remove_prefix(close == std::string_view::npos ? line.size() : close + 1);
    while (!line.empty() && static_cast<unsigned char>(line.front()) < 0x20 &&
           !IsSwitch(static_cast<unsigned char>(line.front())))
      line.remove_prefix(1);
  }
  std::string out;
  size_t shown = 0;
  for (char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (IsStructure(u)) continue;
    if (!IsSwitch(u)) {
      // Switches are not counted, so a line full of them still shows 80 characters.
      if (shown == kMaxShown) break;
      ++shown;
    }
    out.push_back(c);
  }
  // Trailing blanks and control characters, the look switches among them, take no place: each
  // line is drawn from the normal look, so a switch at its end changes nothing.
  while (!out.empty() && (out.back() == ' ' || static_cast<unsigned char>(out.back()) < 0x20))
    out.pop_back();
  return out;
}

}  // namespace kvx
