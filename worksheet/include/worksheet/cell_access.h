// Reading and writing cells by block (or column), line and column. Lines are numbered from
// 1; writing or clearing a cell past the block's last line creates the lines up to it.
// Every write redraws the cell (and the other columns of its rate group) and marks the
// screen's data changed. While the calculation's stop flag is set nothing is written, so
// a computation that failed stops filling cells.
#pragma once
#include <string>
#include <string_view>

#include "fincore/caldate.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_store.h"

namespace kvx {

struct NumberRead {
  double value = kEmptyNumber;  // integers widened; dates, choices and texts give 0
  CellState state = CellState::kEmpty;  // as stored (a rate slot's form tag)
};
struct DateRead {
  CalDate date = kEmptyDate;
  CellState state = CellState::kEmpty;
};

NumberRead ReadNumber(BlockId block, int line, ColumnId column);
DateRead ReadDate(BlockId block, int line, ColumnId column);
uint8_t ReadChoice(BlockId block, int line, ColumnId column);
std::string ReadCellText(BlockId block, int line, ColumnId column);
// The state the cell shows (a rate slot's form tag resolved per column).
CellState ReadDisplayState(BlockId block, int line, ColumnId column);

struct CellTextResult {
  std::string text;  // trimmed
  CellState state = CellState::kEmpty;
};
// The cell as text in `width` places (0: the column's own width), trimmed: numbers in the
// commas setting, percents in their shown form times 100, dates as date text, choices as
// their word. A never-unknown column that is Empty or Computed gives empty text.
CellTextResult CellText(int line, ColumnId column, int width = 0);

// Stores a value (for a rate slot: in the slot's stored form, with the column's form tag
// when the state is given). A value equal to a reserved mark (-8888, -7777) is never
// stored: with state Empty it empties the cell, otherwise the cell is reported as a
// calculation error, because a real result that happens to equal a mark must not vanish.
// False when nothing was stored.
bool WriteNumber(int line, ColumnId column, CellState state, double value);
// A date whose month is outside 1..12 is not stored.
bool WriteDate(int line, ColumnId column, CellState state, const CalDate& date);
bool WriteChoice(int line, ColumnId column, CellState state, uint8_t choice);
bool WriteText(int line, ColumnId column, CellState state, std::string_view text);

// Empties a cell (state Empty, the empty mark); a column with a default gets its default
// back (state Default). Creates missing lines first. False when the line could not be made.
bool ClearCell(BlockId block, int line, ColumnId column);
// Empties the cells an entry in `column` makes alternatives of (its clears flag).
void ClearAlternatives(BlockId block, int line, ColumnId column);

// A new line: default columns get their defaults, per-year columns the settings' payments
// per year, the interest computation and loan method columns the choices last made, all
// with state Default; everything else Empty; the line mark 1.
void InitNewLine(BlockId block, LineRecord& line);
// Puts a default column's default back (state Default); false for a column without one.
bool StoreDefault(Cell& cell, ColumnId column);
// Empties a cell in place (no lines made, nothing drawn).
void EmptyCell(Cell& cell);

}  // namespace kvx
