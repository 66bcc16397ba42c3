// The lines a global merge carries from the worksheet shown now into each saved one: every
// line of the screen's mergeable blocks that holds something typed, and the place by date
// where each goes in another worksheet's block.
#pragma once
#include <vector>

#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"

namespace kvx {

inline constexpr const char* kNoSpaceForMergeText =
    "Internal error - merged data added where there is no space.";

struct MergedLine {
  BlockId block = 0;
  LineRecord line;
};

// In block order, each block's lines in their order.
std::vector<MergedLine> BuildMergeSet(ScreenKind screen);

// The line number the merged line takes in its block of the worksheet in the store: from
// the last line upward, past every line dated later (a line without a valid date counts as
// later); one past the last line when none is.
int MergePlace(const MergedLine& merged);

// Puts the line into its place in the worksheet in the store, its computed cells emptied.
// False when the block has no room left (kNoSpaceForMergeText shown) or no line could be made.
bool MergeLineIn(const MergedLine& merged);

}  // namespace kvx
