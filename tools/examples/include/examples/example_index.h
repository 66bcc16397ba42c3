// The index at the head of EXAMPLES.%: two lines an example, its screen letter with its
// description, then the byte offset of its record. An upper-case letter lists the example
// among its screen's only; a lower-case a, c, i, m or p lists it there and also in the
// selection from all screens (a lower-case r stays on its own screen). The index ends at
// the first line that starts with none of these letters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr size_t kMaxExamplesListed = 18;
inline constexpr size_t kExampleDescriptionWidth = 68;
inline constexpr char kAllScreensLetter = 'X';

struct ExampleEntry {
  char letter = 0;  // as written: 'A' or 'a'
  std::string description;
  size_t offset = 0;
  ScreenKind Screen() const;
  bool InAllScreens() const;  // a lower-case letter other than r
};

// The entries of the index; it stops at a line that is no entry (an offset that is no
// number ends it as well).
std::vector<ExampleEntry> ReadExampleIndex(std::string_view file);

// The entries of one list, in file order, at most 18: a screen letter (either case) for
// that screen's list, X for the selection from all screens.
std::vector<ExampleEntry> ExamplesListed(const std::vector<ExampleEntry>& index, char list);

}  // namespace kvx
