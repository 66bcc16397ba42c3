// Any bytes as a header file: at most 24 rows of 80 cells come out, or the too-many-lines
// answer; what is read writes back and reads again with the same lines. (The cells may
// differ: a file of mixed line ends, or one whose only non-UTF-8 bytes were cut off.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "headers/header_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kvx;
  const HeaderRead read = ReadHeaderText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.status != HeaderReadStatus::kOk) return 0;
  for (const std::u32string& row : read.text.rows)
    if (row.size() != static_cast<std::size_t>(kHeaderCols)) std::abort();
  const HeaderRead again = ReadHeaderText(WriteHeaderText(read.text));
  if (again.status != HeaderReadStatus::kOk || LastRowInUse(again.text) != LastRowInUse(read.text)) std::abort();
  if (again.text.utf8 == read.text.utf8 && !read.text.crlf && again.text.rows != read.text.rows) {
    for (const std::u32string& row : read.text.rows)
      if (row.find(U'\r') != std::u32string::npos) return 0;
    std::abort();
  }
  return 0;
}
