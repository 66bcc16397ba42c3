/*
 * Chooses the cursor's next cell after an entry: usually one column right, wrapping from
 * kChronPerYear to the next line's date, or straight to that date once the line is complete. The
 * choice follows the cell store as it stands at the call.
 */
#include "chronological/chronological_enter.h"

#include "chronological/chronological_calc.h"
#include "worksheet/cell_store.h"

namespace kvx {

namespace {

const Cell* At(int line, int column) { return FindCell(kChronBlock, line, column); }
bool Present(int line, int column) {
  const Cell* c = At(line, column);
  return c != nullptr && c->state != CellState::kEmpty;
}

// Takes column before line, the reverse of At and Present.
ChronCursorMove NextCell(int column, int line) {
  if (column < kChronPerYear) return {column + 1, line};
  return {kChronDate, line + 1};
}

}  // namespace

ChronCursorMove ChronEnterMove(int column, int line) {
  const Cell* perYear = At(line, kChronPerYear);
  const int perYearValue = perYear != nullptr && perYear->state != CellState::kEmpty ? perYear->integer : 0;
  // Tested before completeness, so that a periodic amount with a blank or zero kChronPerYear
  // cannot skip the rest of its line.
  if (column == kChronPeriodic && perYearValue == 0 && Present(line, kChronPeriodic))
    return NextCell(column, line);
  if (ChronLineCode(line) < kChronComplete) return NextCell(column, line);
  // A complete line that repeats the rate above it is usually waiting for its deposit.
  if (line > 1 && Present(line, kChronTrueRate) && Present(line - 1, kChronTrueRate) &&
      At(line, kChronTrueRate)->number == At(line - 1, kChronTrueRate)->number &&
      !Present(line, kChronSingle))
    return NextCell(column, line);
  return {kChronDate, line + 1};
}

}  // namespace kvx
