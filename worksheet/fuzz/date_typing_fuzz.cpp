// Any keys typed into a date cell (digits, separators, Backspace as 0x08): the cell keeps
// its eight places and the cursor stays within them or just past.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "worksheet/date_typing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::DateTyping t;
  t.text = std::string(kvx::kDateCellWidth, ' ');
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c >= '0' && c <= '9') kvx::TypeDateDigit(t, c);
    else if (c == '-' || c == '/') kvx::TypeDateSeparator(t, c);
    else if (c == 8) kvx::DateBackspace(t);
    else continue;
    if (t.text.size() != static_cast<std::size_t>(kvx::kDateCellWidth) || t.pos < 0 || t.pos > kvx::kDateCellWidth)
      std::abort();
  }
  return 0;
}
