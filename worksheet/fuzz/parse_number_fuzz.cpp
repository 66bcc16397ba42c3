// Any bytes as a typed number: parsing never fails loudly, an accepted value is finite,
// and its text in every currency width reads back as a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/number_format.h"
#include "worksheet/number_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kvx::ParsedNumber r = kvx::ParseNumber(text);
  if (kvx::ParseNumberOrEmpty(text) != r.value) std::abort();
  if (!r.ok) {
    if (r.value != kvx::kEmptyNumber) std::abort();
    return 0;
  }
  if (!std::isfinite(r.value)) std::abort();
  for (int width = 7; width <= 15; ++width) {
    for (bool commas : {false, true}) {
      std::string shown = kvx::FormatCurrency(r.value, width, commas);
      if (static_cast<int>(shown.size()) != width || !kvx::ParseNumber(shown).ok) std::abort();
    }
  }
  return 0;
}
