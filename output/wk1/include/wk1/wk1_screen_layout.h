// Where each screen's cells go in its spreadsheet file: every block is written one line a
// row from a given first cell, and a few screens add headings of their own between blocks.
// The cells are the screen's values as the user sees them: amounts, rates in the form the
// column shows, dates as day serials, choice words as centred labels; empty cells leave
// their spreadsheet cell empty.
#pragma once
#include <string_view>

#include "wk1/wk1_writer.h"
#include "worksheet/catalogue.h"

namespace kvx {

// Writes the lines of a block from (column, row) down; answers the row below its last line.
int WriteWk1Block(Wk1Sheet& sheet, BlockId block, int row, int column);

// Starts the sheet from the screen's template and writes the screen's cells (from the
// worksheet, in the layout in force). A table goes on adding rows from sheet.nextRow and
// then calls FinishWk1. False when the template is missing (its message was shown).
bool WriteScreenWk1(Wk1Sheet& sheet, ScreenKind screen);

// The screen as a spreadsheet file of its own (a full path ending in ".WK1"). No file is
// made when the template is missing; false then, or when the file could not be written.
bool WriteScreenWk1(std::string_view path, ScreenKind screen);

}  // namespace kvx
