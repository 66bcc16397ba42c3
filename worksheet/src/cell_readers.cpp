/*
 * Reads a cell as input to a calculation, returning a value with an ok flag. Look first sorts the
 * cell by what it displays; text still being typed is then parsed, while a settled cell is taken
 * from the store at full precision. Input that does not parse or is out of range goes to
 * CellError, which also raises the calc stop, whereas unknown and empty cells return without an
 * error.
 */
#include "worksheet/cell_readers.h"

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"
#include "worksheet/column_check.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/number_parse.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"

namespace kvx {

namespace {

enum class Seen : uint8_t { kUnknown, kEmpty, kEntry, kStored };

// What a reader makes of the cell, judged by what it shows.
Seen Look(BlockId block, int line, ColumnId column, bool acceptComputed, std::string& text) {
  const CellImage image = CellImageOf(block, line, column);
  text = Trim(image.text);
  if (text == "?") return Seen::kUnknown;
  // A computed result is not an input, so it reads as unknown unless the caller asks for it, even
  // when its text is a good number.
  if (image.look == CellState::kComputed && !acceptComputed) return Seen::kUnknown;
  if (text.empty()) return Seen::kEmpty;
  return EntryOnCell(block, line, column) != nullptr ? Seen::kEntry : Seen::kStored;
}

}  // namespace

// A percent arrives in percent units and leaves as a fraction: 8.5 passes and becomes 0.085, while
// 120 is over the limit, is reported and is replaced by kEmptyNumber. Reserved marks fail without
// a report.
bool ValidateNumber(double& value, int line, ColumnId column) {
  if (IsReservedMark(value)) return false;
  const ColumnRecord info = ColumnInfo(column);
  if (info.type != ColumnType::kPercent) return true;
  if (!ColumnAccepts(column, value)) {
    CellError(line, column);
    value = kEmptyNumber;
    return false;
  }
  value /= 100.0;
  return true;
}

NumberCell ReadNumberCell(int line, ColumnId column, bool acceptComputed) {
  NumberCell r;
  const BlockId block = FindBlock(column);
  std::string text;
  switch (Look(block, line, column, acceptComputed, text)) {
    case Seen::kUnknown: return r;
    case Seen::kEmpty: r.value = kBlankTextMark; return r;
    case Seen::kEntry: {
      const ParsedNumber n = ParseNumber(text);
      if (!n.ok) {
        CellError(block, line, column);
        return r;
      }
      r.value = n.value;
      r.ok = ValidateNumber(r.value, line, column);
      return r;
    }
    case Seen::kStored: break;
  }
  const Cell* cell = FindCell(block, line, column);
  const ColumnRecord info = ColumnInfo(column);
  double value = 0.0;
  switch (info.type) {
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: value = cell->integer; break;
    case ColumnType::kCurrency: value = cell->number; break;
    case ColumnType::kPercent: value = ShownRate(line, column, cell->number); break;
    default: return r;
  }
  if (info.type == ColumnType::kPercent) {
    // Checked in the percent units shown, kept at full precision.
    double percent = value * 100.0;
    // ValidateNumber divides its argument by 100, so it gets a copy and the fraction returned
    // below skips that round trip.
    if (!ValidateNumber(percent, line, column)) return r;
  } else if (IsReservedMark(value)) {
    return r;
  }
  r.value = value;
  r.ok = true;
  return r;
}

DateCell ReadDateCell(int line, ColumnId column, bool acceptComputed) {
  DateCell r;
  const BlockId block = FindBlock(column);
  std::string text;
  const Seen seen = Look(block, line, column, acceptComputed, text);
  if (seen == Seen::kUnknown || seen == Seen::kEmpty ||
      text.find('?') != std::string::npos) {
    return r;
  }
  if (seen == Seen::kEntry) {
    // Only typed text needs centuryYear to settle a two-digit year; a stored date already carries
    // its century.
    r.ok = ParseDate(text, r.date, SettingsInForce().centuryYear);
  } else {
    const Cell* cell = FindCell(block, line, column);
    r.date = cell->date;
    r.ok = ValidMonth(r.date);
  }
  if (!r.ok) {
    // The date is marked as well, so a caller that looks only at the month still sees the failure.
    r.date.month = kMonthInvalid;
    CellError(block, line, column);
  }
  return r;
}

int32_t ReadDateNumber(int line, ColumnId column, bool acceptComputed) {
  const DateCell d = ReadDateCell(line, column, acceptComputed);
  return d.ok ? Julian(d.date) : static_cast<int32_t>(kEmptyNumber);
}

}  // namespace kvx
