/*
 * Turns one stored cell into the text and state a screen shows, picking the formatter by the
 * column's type. A cell that cannot be found, or that shows as empty, returns before any
 * formatting is done.
 */
#include "worksheet/cell_format.h"

#include "fincore/date_text.h"
#include "text/number_format.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

CellShown ShowCellValue(BlockId block, int line, ColumnId column, int width) {
  CellShown shown;
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr) return shown;
  // The column takes part in the state, so emptiness below is judged for this column and not from
  // the stored state alone.
  shown.state = DisplayState(column, cell->state);
  if (shown.state == CellState::kEmpty) return shown;
  switch (ColumnInfo(column).type) {
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit:
      shown.text = FormatInteger(cell->integer, width);
      break;
    case ColumnType::kCurrency:
      shown.text = FormatCurrency(cell->number, width, SettingsInForce().commas != 0);
      break;
    case ColumnType::kPercent:
      // ShownRate yields a fraction, so 0.085 is formatted as 8.5.
      shown.text = FormatPercent(ShownRate(line, column, cell->number) * 100.0, width);
      break;
    case ColumnType::kDate:
      shown.text = DateText(cell->date, DateSeparator());
      break;
    case ColumnType::kChoice:
      shown.text = std::string(ChoiceWord(column, cell->choice));
      break;
    case ColumnType::kText:
      shown.text = std::string(cell->text.View());
      break;
    case ColumnType::kNone:
      shown.state = CellState::kEmpty;
      break;
  }
  return shown;
}

}  // namespace kvx
