/*
 * Reads the header at the top of a help file: the entry count, the page line limit, then a name,
 * an offset and a line count for each entry up to the end-of-file one. The output is filled in
 * only after every check has passed, so a refused file leaves it untouched.
 */
#include "help/help_file.h"

#include <charconv>

#include "text/text_format.h"

namespace kvx {
namespace {

// The next line (CR LF ended, a bare LF taken as well) as a number with blanks around it.
template <typename T>
bool ReadNumber(std::string_view bytes, size_t* pos, T* out) {
  std::string_view line;
  if (!NextLine(bytes, pos, &line)) return false;
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty()) return false;
  // The number must take up the whole line: "12x" stops short of the end and is refused, as is a
  // value too large for T.
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), *out);
  return ec == std::errc() && end == line.data() + line.size();
}

}  // namespace

HelpLoad ParseHelpFile(std::string bytes, HelpFile* out) {
  size_t pos = 0;
  int count = 0, maxLines = 0;
  if (!ReadNumber(bytes, &pos, &count)) return HelpLoad::kHeaderCount;
  if (!ReadNumber(bytes, &pos, &maxLines)) return HelpLoad::kHeaderCount;
  if (maxLines > kMaxHelpPageLines) return HelpLoad::kTooManyLines;
  if (maxLines < 0) return HelpLoad::kHeaderCount;
  std::vector<HelpHeader> headers;
  bool ended = false;
  // The cap ends the loop when the end header never comes; the stated count is only compared
  // afterwards.
  while (!ended && static_cast<int>(headers.size()) < kMaxHelpHeaders) {
    std::string_view name;
    if (!NextLine(bytes, &pos, &name)) return HelpLoad::kHeaderCount;
    HelpHeader h;
    h.name = UpperCase(name.substr(0, kMaxHelpNameLength));
    if (!ReadNumber(bytes, &pos, &h.offset) || !ReadNumber(bytes, &pos, &h.lines))
      return HelpLoad::kHeaderCount;
    if (h.offset > bytes.size()) return HelpLoad::kHeaderCount;
    // Equal offsets are allowed, so a topic can stand on its page's first line.
    if (!headers.empty() && h.offset < headers.back().offset) return HelpLoad::kHeaderCount;
    ended = h.name.rfind(kEndOfFileHeader, 0) == 0;
    headers.push_back(std::move(h));
  }
  // The first entry must be a page, so that every topic has a page at or above it.
  if (static_cast<int>(headers.size()) != count || !headers.front().IsPage())
    return HelpLoad::kHeaderCount;
  // The header text stays in the bytes because the offsets count from the start of the file.
  out->bytes = std::move(bytes);
  out->maxLines = maxLines;
  out->headers = std::move(headers);
  return HelpLoad::kOk;
}

std::string_view HelpLoadText(HelpLoad result) {
  switch (result) {
    case HelpLoad::kTooManyLines: return kHelpTooManyLinesText;
    case HelpLoad::kHeaderCount: return kHelpHeaderCountText;
    case HelpLoad::kOk: break;
  }
  return {};
}

}  // namespace kvx
