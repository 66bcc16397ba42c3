// The text of a cell's value in its column's form: currency in the cell's width with the
// commas setting, percents times 100 in the form the column shows, integers right-aligned,
// dates as date text, choices as their word and texts as stored. Drawing, CellText, the
// clipboard and the cell editor all take a cell's text from here.
#pragma once
#include <string>

#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"

namespace kvx {

struct CellShown {
  std::string text;  // empty for an Empty cell (or a line that does not exist)
  CellState state = CellState::kEmpty;  // the display state (rate slots resolved)
};

// The value in `width` places (numbers are right-aligned in it; a text longer than the
// width means the value does not fit).
CellShown ShowCellValue(BlockId block, int line, ColumnId column, int width);

}  // namespace kvx
