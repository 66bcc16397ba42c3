#include "help/help_file.h"

#include <charconv>

#include "text/text_format.h"

namespace kvx {
namespace {

// Lines end in CR LF; a bare LF is taken as well.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}
  bool Next(std::string_view* line) {
    if (pos_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', pos_);
    if (end == std::string_view::npos) end = bytes_.size();
    std::string_view l = bytes_.substr(pos_, end - pos_);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    pos_ = end + 1;
    *line = l;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

template <typename T>
bool ReadNumber(LineReader& r, T* out) {
  std::string_view line;
  if (!r.Next(&line)) return false;
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty()) return false;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), *out);
  return ec == std::errc() && end == line.data() + line.size();
}

}  // namespace

HelpLoad ParseHelpFile(std::string bytes, HelpFile* out) {
  LineReader r(bytes);
  int count = 0, maxLines = 0;
  if (!ReadNumber(r, &count)) return HelpLoad::kHeaderCount;
  if (!ReadNumber(r, &maxLines)) return HelpLoad::kHeaderCount;
  if (maxLines > kMaxHelpPageLines) return HelpLoad::kTooManyLines;
  if (maxLines < 0) return HelpLoad::kHeaderCount;
  std::vector<HelpHeader> headers;
  bool ended = false;
  while (!ended && static_cast<int>(headers.size()) < kMaxHelpHeaders) {
    std::string_view name;
    if (!r.Next(&name)) return HelpLoad::kHeaderCount;
    HelpHeader h;
    h.name = UpperCase(name.substr(0, kMaxHelpNameLength));
    if (!ReadNumber(r, &h.offset) || !ReadNumber(r, &h.lines)) return HelpLoad::kHeaderCount;
    if (h.offset > bytes.size()) return HelpLoad::kHeaderCount;
    if (!headers.empty() && h.offset < headers.back().offset) return HelpLoad::kHeaderCount;
    ended = h.name.rfind(kEndOfFileHeader, 0) == 0;
    headers.push_back(std::move(h));
  }
  if (static_cast<int>(headers.size()) != count || !headers.front().IsPage())
    return HelpLoad::kHeaderCount;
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
