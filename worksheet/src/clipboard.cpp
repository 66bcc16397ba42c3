/*
 * Keeps a one-value memory that carries a number or date between cells, with zero standing for
 * empty. A copy takes what the cell shows rather than what it stores, and rates travel as
 * fractions. A paste checks the value against the target column's type, writes it as input and
 * then clears the cell's alternatives; a value of the wrong kind is refused before anything is
 * written.
 */
#include "worksheet/clipboard.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "windows/attributes.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "text/number_format.h"
#include "worksheet/number_parse.h"
#include "worksheet/rate_columns.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"

namespace kvx {

namespace {

Clipboard g_clipboard;
constexpr AttrPair kMemoryLook{0x70, 0x70};
// An exclusive upper bound: a pasted day number runs from 1 to 73049.
constexpr double kDayNumberLimit = 73050.0;
constexpr double kAmountAbove = 100.0;
// The rate format shows four decimals; anything smaller would read as 0.0.
constexpr double kSmallestRateShown = 0.00001;
constexpr int kNumberWidth = 12;

}  // namespace

Clipboard& TheClipboard() { return g_clipboard; }
void ResetClipboard() { g_clipboard = Clipboard{}; }

Clipboard ShownValue(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  Clipboard taken;
  if (info.block != block || info.type == ColumnType::kChoice) return taken;
  if (info.type == ColumnType::kDate) {
    const DateRead d = ReadDate(block, line, column);
    if (d.state != CellState::kEmpty && ValidMonth(d.date)) {
      // A date is held as a day number in the same double, and isDate tells it from an amount.
      taken = Clipboard{static_cast<double>(Julian(d.date)), true};
    }
  } else {
    // What the cell shows, read back as an entry would read it: a computed 888.4879 shown
    // as 888.49 is copied as 888.49.
    const ParsedNumber n = ParseNumber(Trim(CellImageOf(block, line, column).text));
    // A rate shown as 8.5 is held as 0.085; text that does not parse leaves the memory value
    // empty.
    if (n.ok) taken.value = info.type == ColumnType::kPercent ? n.value / 100.0 : n.value;
  }
  return taken;
}

std::string MemoryNumberText(double value) {
  const double size = std::fabs(value);
  // Size picks the format, as the memory keeps no column type: 250 and -250 show as currency,
  // while exactly 100 still takes the percent format.
  if (size > kAmountAbove) return FormatCurrency(value, kNumberWidth, SettingsInForce().commas != 0);
  if (value != 0.0 && size < kSmallestRateShown) return FormatExponent(value, kNumberWidth);
  return FormatPercent(value, kNumberWidth);
}

void MemoryCopy(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  if (info.block != block || info.type == ColumnType::kChoice) return;
  const Clipboard taken = ShownValue(block, line, column);
  // A zero or unreadable cell cannot fill the memory, so copying one offers to clear it, and a
  // refusal keeps the old value.
  if (taken.value == 0.0) {
    if (g_clipboard.value != 0.0 &&
        CurrentReporter().Question(kClearMemoryQuestion) == YesNo::kYes) {
      g_clipboard = Clipboard{};
    }
  } else {
    g_clipboard = taken;
  }
  ShowMemory();
}

bool MemoryPaste(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  const double m = g_clipboard.value;
  if (m == 0.0 || info.block != block || info.Has(kFlagOutputOnly)) return false;
  bool stored = false;
  switch (info.type) {
    case ColumnType::kDate: {
      if (!g_clipboard.isDate || m < 1.0 || m >= kDayNumberLimit || m != std::floor(m)) {
        return false;
      }
      CalDate date;
      FromJulian(static_cast<int32_t>(m), date);
      stored = WriteDate(line, column, CellState::kInput, date);
      break;
    }
    case ColumnType::kPercent: {
      if (g_clipboard.isDate) return false;
      // Below 10 the memory is taken as a fraction; up to 1000 as percent units.
      double fraction = m;
      if (std::fabs(m) >= 1000.0) return false;
      // So 0.085 stays as it is, 12.5 becomes 0.125, and 1000 has already been refused.
      if (std::fabs(m) >= 10.0) fraction = m / 100.0;
      stored = WriteNumber(line, column, CellState::kInput, EnteredRate(line, column, fraction));
      break;
    }
    case ColumnType::kCurrency:
      if (g_clipboard.isDate) return false;
      stored = WriteNumber(line, column, CellState::kInput, m);
      break;
    default:
      return false;  // integers, choices and texts take no pasted value
  }
  // Done only after a successful write, so a failed paste leaves the alternatives in place.
  if (stored) ClearAlternatives(block, line, column);
  return stored;
}

void ShowMemory() {
  if (!HasConsole()) return;
  std::string text;
  const double m = g_clipboard.value;
  if (m == 0.0) {
    text = Blanks(kMemoryWidth);
  } else if (g_clipboard.isDate) {
    CalDate date;
    FromJulian(static_cast<int32_t>(m), date);
    text = " M= " + DateText(date, DateSeparator()) + Blanks(5);
  } else {
    text = " M= " + MemoryNumberText(m) + " ";
  }
  // Padding and cutting to a fixed width makes a short value overwrite all of a longer one drawn
  // before.
  text = PadRight(text, kMemoryWidth).substr(0, kMemoryWidth);
  TheConsole().Buffer().PutText(kScreenRows, kMemoryColumn, text, Pick(kMemoryLook));
}

}  // namespace kvx
