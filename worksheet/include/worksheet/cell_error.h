// The report of a calculation that fails at a cell: the stop flag is set, the cell blinks
// in the Input look and the reporter moves the cursor to it (unless a script runs). No
// message box is shown: the blinking cell is the report.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

void CellError(int line, ColumnId column);
void CellError(BlockId block, int line, ColumnId column);

}  // namespace kvx
