// The what-if table of the mortgage screen: a calculated line copied with one to three of
// its inputs stepped by increments, every combination on a line of its own below it, and
// the screen calculated again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kvx {

struct WhatIfColumn {
  int number = 0;         // 1..11, the column's place on the screen (Price is 1)
  double increment = 0;   // in the column's own units (percent columns in percent)
  int steps = 0;          // how many lines to write for it
};

// The lines the table writes below the base line: (k1 + 1)(k2 + 1)(k3 + 1) - 1.
// Held in a wide type and capped far above any block's room, so that large counts can
// never wrap round into a small one.
std::int64_t WhatIfLineCount(const std::vector<WhatIfColumn>& columns);

// Why a table cannot be made from this line with these columns; empty when it can.
std::string WhatIfProblem(int line, const std::vector<WhatIfColumn>& columns);

// Inserts the lines below `line` and fills them by nesting over the columns, the last
// column varying fastest; then calculates the screen. False when they could not be made.
bool WriteWhatIfLines(int line, const std::vector<WhatIfColumn>& columns);

// The command (Ctrl-T): asks for the columns, increments and counts in its window, from
// the line under the cursor (its line and screen row).
void WhatIfTable(int line, int cursorRow);

}  // namespace kvx
