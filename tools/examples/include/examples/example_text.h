// The text part of an example's record in EXAMPLES.%: a count n, n lines of a block and
// the screen row of its last visible line, then lines of a screen row (1..25), a blank and
// the text shown on that row, ended by a line whose row is 0. The worksheet data follow
// after the first 0xFE byte within 1,500 bytes of the record's start.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr int kOverlayFirstColumn = 2;
inline constexpr size_t kOverlayWidth = 79;  // columns 2 to 80

struct ExampleText {
  struct Bottom {
    BlockId block = 0;
    int row = 0;
  };
  struct Line {
    int row = 0;
    std::string text;  // CP437, cut at column 80
  };
  std::vector<Bottom> bottoms;
  std::vector<Line> lines;
};

// Reads and checks the text part of the record at offset for the screen: nothing when the
// offset is past the file, a line does not read, a block is not the screen's, a bottom row
// is outside the screen or above its block's top, or a text row is outside 1..25.
std::optional<ExampleText> ReadExampleText(std::string_view file, size_t offset, ScreenKind screen);

}  // namespace kvx
