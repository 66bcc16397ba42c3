// Any line typed at a number-list prompt, as reals and as integers: the parse never fails
// hard, keeps to its maximum, and gives finite numbers (integers whole and within 32 bits).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "windows/read_numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int maximum = data[0] % 8;
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  for (bool integers : {false, true}) {
    const kvx::NumberList n = kvx::ParseNumberList(line, maximum, integers);
    if (static_cast<int>(n.values.size()) > maximum || n.found < static_cast<int>(n.values.size())) std::abort();
    for (double v : n.values) {
      if (!std::isfinite(v)) std::abort();
      if (integers && (v != std::round(v) || v > 2147483647.0 || v < -2147483648.0)) std::abort();
    }
  }
  return 0;
}
