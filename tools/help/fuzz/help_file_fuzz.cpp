// Any bytes as HELP.%: loaded, every header's topic found and its page read line by line,
// every link text of every page followed, and the scroll bar's drag stood in for by the
// byte-fraction lookup.
#include <cstddef>
#include <cstdint>
#include <string>

#include "help/find_topic.h"
#include "help/help_file.h"
#include "help/help_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvx::HelpFile file;
  if (kvx::ParseHelpFile(std::string(reinterpret_cast<const char*>(data), size), &file) != kvx::HelpLoad::kOk) return 0;
  kvx::HelpPage page(file);
  for (int h = 0; h < static_cast<int>(file.headers.size()); ++h) {
    const kvx::TopicPlace place = kvx::FindTopic(file, file.headers[static_cast<size_t>(h)].Bare(), -1);
    if (!place.Found()) continue;
    page.Open(place.page);
    page.LineAt(file.headers[static_cast<size_t>(place.topic)].offset);
    const int n = page.Count();
    for (int i = 0; i < n; ++i) {
      const std::string line = page.Visible(i);
      // Each run between link switches is a link's text.
      size_t at = line.find('\x01');
      while (at != std::string::npos) {
        const size_t end = line.find('\x01', at + 1);
        kvx::FindTopic(file, line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1), h);
        at = end == std::string::npos ? end : line.find('\x01', end + 1);
      }
    }
    if (page.Bytes() > 0) page.LineAt(page.Offset(0) + page.Bytes() / 2);
  }
  return 0;
}
