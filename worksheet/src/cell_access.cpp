/*
 * Reads, writes and clears the cells of worksheet lines, and sets up the cells of a new line.
 * Writers find the block from the column, check the type or value, fetch the cell through
 * CellForWrite, change it and, on success, end in AfterWrite, which drops the entry typed there,
 * marks the data changed and redraws. Clearing ends the same way but puts back the column's
 * default where it has one. Readers return a result with nothing filled in when the cell does not
 * exist.
 */
#include "worksheet/cell_access.h"
#include "worksheet/rate_columns.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/today.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_format.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

constexpr ColumnId kInterestComputation = 16;
constexpr ColumnId kLoanMethod = 108;

bool IsMark(double v) { return v == kEmptyNumber || v == kBlankTextMark; }

// Rounds halves away from zero and clamps before the cast, because casting a double outside the
// range of int16_t is undefined: 2.5 gives 3, -2.5 gives -3, 40000 gives 32767.
int16_t ToShort(double v) {
  const double r = std::round(v);
  if (r > 32767.0) return 32767;
  if (r < -32768.0) return -32768;
  return static_cast<int16_t>(r);
}

// The state byte a write stores: a rate slot keeps the form in which its column shows an
// entry; everything else keeps the state as given.
CellState StoredState(const ColumnRecord& info, CellState state) {
  if (IsGiven(state) && info.rateForm != 0) return static_cast<CellState>(info.rateForm);
  return state;
}

// The cell a write goes to, with its lines made; null when the write must not happen.
Cell* CellForWrite(BlockId block, int line, ColumnId column) {
  // These tests come before EnsureLines, so a write turned down for its block, its column or the
  // stop flag makes no lines.
  if (block == 0 || block == kReservedBlock || CalcStopped()) return nullptr;
  if (CellSlot(block, column) < 0) return nullptr;
  if (!EnsureLines(block, line)) return nullptr;
  return FindCell(block, line, column);
}

// The mark, the entry and the blink go before the redraw, because each takes precedence over the
// stored value when the cell image is built; left in place, they would hide or recolour what was
// just written.
void AfterWrite(BlockId block, int line, ColumnId column, Cell& cell) {
  cell.unknownMark = 0;
  DropEntryOnCell(block, line, column);
  if (CellBlinks(block, line, column)) ClearBlinkingCell();
  MarkDataChanged(ScreenOfBlock(block));
  DrawRateGroup(block, line, column);
}

}  // namespace

// Assigning a fresh Cell resets the other members too, such as perYear and unknownMark, not just
// the state.
void EmptyCell(Cell& cell) {
  const Cell empty;
  cell = empty;
}

// False leaves the cell untouched, so the caller can go on its own way: ClearCell then empties the
// cell, InitNewLine looks for another kind of default.
bool StoreDefault(Cell& cell, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  if (!info.Has(kFlagDefault)) return false;
  EmptyCell(cell);
  cell.state = CellState::kDefault;
  switch (info.type) {
    case ColumnType::kDate: cell.date = Today(); break;
    case ColumnType::kChoice: cell.choice = 0; break;
    case ColumnType::kText: cell.text.Set(""); break;
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: cell.integer = 0; break;
    default: cell.number = 0.0; break;
  }
  return true;
}

void InitNewLine(BlockId block, LineRecord& line) {
  line = LineRecord{};
  const BlockRecord b = BlockInfo(block);
  for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
    const int slot = CellSlot(block, c);
    const ColumnRecord info = ColumnInfo(c);
    // A column that shares the previous column's slot is skipped, since that cell was already
    // dealt with and would be set a second time by another column's rules.
    if (slot < 0 || info.SharesPreviousSlot()) continue;
    Cell& cell = line.cells[slot];
    if (StoreDefault(cell, c)) continue;
    if (info.Has(kFlagPerYear)) {
      cell.state = CellState::kDefault;
      cell.integer = static_cast<int16_t>(DefaultPerYear());
    } else if (c == kInterestComputation || c == kLoanMethod) {
      const SettingsRecord& s = SettingsInForce();
      cell.state = CellState::kDefault;
      cell.choice = c == kLoanMethod ? s.defaultLoanMethod : s.defaultInterestComputation;
    }
  }
}

// The state comes back even when the value does not: an empty cell reports empty and leaves value
// as NumberRead initialises it, and a date, choice or text cell reports its state with 0.0.
NumberRead ReadNumber(BlockId block, int line, ColumnId column) {
  NumberRead r;
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr) return r;
  r.state = cell->state;
  if (cell->state == CellState::kEmpty) return r;
  switch (ColumnInfo(column).type) {
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: r.value = cell->integer; break;
    case ColumnType::kCurrency:
    case ColumnType::kPercent: r.value = cell->number; break;
    default: r.value = 0.0; break;
  }
  return r;
}

DateRead ReadDate(BlockId block, int line, ColumnId column) {
  DateRead r;
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr) return r;
  r.state = cell->state;
  if (cell->state != CellState::kEmpty) r.date = cell->date;
  return r;
}

// Zero is also the first choice, so the result cannot tell a missing cell from one holding choice
// 0; the state has to be read separately.
uint8_t ReadChoice(BlockId block, int line, ColumnId column) {
  const Cell* cell = FindCell(block, line, column);
  return cell == nullptr ? 0 : cell->choice;
}

std::string ReadCellText(BlockId block, int line, ColumnId column) {
  const Cell* cell = FindCell(block, line, column);
  return cell == nullptr || cell->state == CellState::kEmpty ? std::string()
                                                             : std::string(cell->text.View());
}

CellState ReadDisplayState(BlockId block, int line, ColumnId column) {
  const Cell* cell = FindCell(block, line, column);
  return cell == nullptr ? CellState::kEmpty : DisplayState(column, cell->state);
}

CellTextResult CellText(int line, ColumnId column, int width) {
  CellTextResult r;
  const BlockId block = FindBlock(column);
  if (block == 0) return r;
  const ColumnRecord info = ColumnInfo(column);
  const CellShown shown = ShowCellValue(block, line, column, width > 0 ? width : info.width);
  r.state = shown.state;
  // Columns with this flag give no text for an empty or computed value, just the state.
  if (info.Has(kFlagNeverUnknown) &&
      (shown.state == CellState::kEmpty || shown.state == CellState::kComputed)) {
    return r;
  }
  r.text = Trim(shown.text);
  return r;
}

bool WriteNumber(int line, ColumnId column, CellState state, double value) {
  const BlockId block = FindBlock(column);
  if (IsMark(value) && state != CellState::kEmpty) {
    // A real answer equal to a mark cannot be kept apart from "no value": say so at the cell.
    if (block != 0 && !CalcStopped()) CellError(block, line, column);
    return false;
  }
  Cell* cell = CellForWrite(block, line, column);
  if (cell == nullptr) return false;
  const ColumnRecord info = ColumnInfo(column);
  if (state == CellState::kEmpty) {
    EmptyCell(*cell);
  } else {
    cell->state = StoredState(info, state);
    switch (info.type) {
      case ColumnType::kShortInt:
      case ColumnType::kThreeDigit: cell->integer = ToShort(value); break;
      case ColumnType::kCurrency: cell->number = value; break;
      case ColumnType::kPercent:
        cell->number = value;
        if (info.slot == RateSlot::kShared || info.slot == RateSlot::kExtraByte) {
          // The frequency the rate is converted at: the line's own payments per year where
          // it has them (a chronological line), else the settings' compounding.
          const int own = RatePerYear(line, column);
          cell->perYear = own > 0 ? static_cast<uint8_t>(own) : SettingsInForce().paymentsPerYear;
        }
        break;
      case ColumnType::kChoice: cell->choice = static_cast<uint8_t>(ToShort(value)); break;
      default: return false;
    }
  }
  AfterWrite(block, line, column, *cell);
  return true;
}

bool WriteDate(int line, ColumnId column, CellState state, const CalDate& date) {
  const BlockId block = FindBlock(column);
  if (ColumnInfo(column).type != ColumnType::kDate) return false;
  // Emptying works even with an invalid date, since the date is not used then. The check precedes
  // CellForWrite, so a bad month adds no line.
  if (state != CellState::kEmpty && !ValidMonth(date)) return false;
  Cell* cell = CellForWrite(block, line, column);
  if (cell == nullptr) return false;
  if (state == CellState::kEmpty) {
    EmptyCell(*cell);
  } else {
    cell->state = state;
    cell->date = date;
  }
  AfterWrite(block, line, column, *cell);
  return true;
}

bool WriteChoice(int line, ColumnId column, CellState state, uint8_t choice) {
  const BlockId block = FindBlock(column);
  if (ColumnInfo(column).type != ColumnType::kChoice) return false;
  // Choices count from 0, so with three of them 0 to 2 pass and 3 is refused, for an empty state
  // as well.
  if (choice >= ChoiceCount(column)) return false;
  Cell* cell = CellForWrite(block, line, column);
  if (cell == nullptr) return false;
  cell->state = state;
  cell->choice = choice;
  AfterWrite(block, line, column, *cell);
  return true;
}

bool WriteText(int line, ColumnId column, CellState state, std::string_view text) {
  const BlockId block = FindBlock(column);
  if (ColumnInfo(column).type != ColumnType::kText) return false;
  Cell* cell = CellForWrite(block, line, column);
  if (cell == nullptr) return false;
  cell->state = state;
  cell->text.Set(state == CellState::kEmpty ? std::string_view() : text);
  AfterWrite(block, line, column, *cell);
  return true;
}

// Unlike CellForWrite, this does not test the stop flag itself, and a column with a default gets
// that default back instead of becoming empty.
bool ClearCell(BlockId block, int line, ColumnId column) {
  if (block == 0 || block == kReservedBlock || CellSlot(block, column) < 0) return false;
  if (!EnsureLines(block, line, /*duringClear=*/true)) return false;
  Cell* cell = FindCell(block, line, column);
  if (cell == nullptr) return false;
  if (!StoreDefault(*cell, column)) EmptyCell(*cell);
  AfterWrite(block, line, column, *cell);
  return true;
}

// Clears one level deep: the lists of the cleared columns are not followed, so two columns that
// name each other do not loop. A cleared column with a default returns to it.
void ClearAlternatives(BlockId block, int line, ColumnId column) {
  for (ColumnId other : ColumnInfo(column).clears) {
    if (other != 0) ClearCell(block, line, other);
  }
}

}  // namespace kvx
