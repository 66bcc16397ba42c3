#include "print/page_texts.h"

#include <unistd.h>

#include "console/cp437.h"
#include "files/file_places.h"
#include "settings/file_lookup.h"
#include "settings/user_file.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

std::vector<std::string> ReadFromDirectory(const std::string& dir, const std::string& name) {
  const std::optional<std::string> found = FindNameIgnoringCase(dir, name);
  if (!found) return {};
  return ReadPageText(JoinPath(dir, *found));
}

bool IsBareName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

std::vector<std::string> ReadPageText(const std::string& path) {
  std::vector<std::string> lines;
  const int fd = OpenUserFileForReading(path, nullptr, nullptr);
  if (fd < 0) return lines;
  std::string text;
  char buffer[4096];
  // A page's worth of text is all that is kept; stop reading well before a huge file ends.
  // (UTF-8 takes up to three bytes for a character.)
  const std::size_t limit = static_cast<std::size_t>(kMaxPageTextLines) * (3 * kMaxPageTextLength + 2);
  for (ssize_t n; text.size() < limit && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return PageTextLines(text);
}

std::vector<std::string> PageTextLines(std::string_view text) {
  // A header written in a UTF-8 editor prints as it reads there: its lines become the
  // code page 437 text every printed line is made of. Anything else is code page 437.
  std::string converted;
  if (Utf8ToCp437(text, converted)) text = converted;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size() && lines.size() < static_cast<std::size_t>(kMaxPageTextLines)) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > static_cast<std::size_t>(kMaxPageTextLength)) line.resize(kMaxPageTextLength);
    lines.push_back(std::move(line));
    if (last) break;
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> LoadHeaderLines() {
  const std::string name = SettingsInForce().headerName.Str();
  if (!IsBareName(name) || name == kNoHeaderName) return {};
  return ReadFromDirectory(WordProcessorDirectory(), name + ".USR");
}

std::vector<std::string> LoadFooterLines() {
  return ReadFromDirectory(WordProcessorDirectory(), std::string(kFooterFileName));
}

}  // namespace kvx
