// Any bytes as a header or footer file: the lines never exceed the page's count or width
// and never keep a line end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/page_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = kvx::PageTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
  if (lines.size() > static_cast<std::size_t>(kvx::kMaxPageTextLines)) std::abort();
  for (const std::string& l : lines)
    if (l.size() > static_cast<std::size_t>(kvx::kMaxPageTextLength) || l.find('\n') != std::string::npos) std::abort();
  return 0;
}
