// Any bytes as EXAMPLES.%: the index read and listed for every screen and for all screens,
// and the text part of every entry read for its screen (the worksheet part is the
// data-screen reader's own target).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "examples/example_index.h"
#include "examples/example_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto index = kvx::ReadExampleIndex(file);
  for (char list : std::string_view("PCMAIRX")) kvx::ExamplesListed(index, list);
  for (const kvx::ExampleEntry& e : index) kvx::ReadExampleText(file, e.offset, e.Screen());
  return 0;
}
