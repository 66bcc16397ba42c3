// The number syntax a user may type: an ordinary real number with optional thousands
// commas, or a fraction "W N/D" / "N/D". Parsing keeps no state and never touches the screen.
#pragma once
#include <string_view>

#include "worksheet/catalogue.h"  // kEmptyNumber, the value of a rejected text

namespace kvx {

// The longest number text the program reads.
inline constexpr int kMaxNumberText = 80;

struct ParsedNumber {
  double value = kEmptyNumber;  // kEmptyNumber when !ok
  bool ok = false;
};

// Blanks at both ends are ignored; an empty text is 0 and accepted. Commas must separate
// groups of three digits in the whole part. A mixed fraction takes the sign of its whole
// part: "-3 1/2" is -3.5.
ParsedNumber ParseNumber(std::string_view text);

// The value, or kEmptyNumber when the text is not a number.
double ParseNumberOrEmpty(std::string_view text);

}  // namespace kvx
