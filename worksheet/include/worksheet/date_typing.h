// The typing aids of a date cell. A date is typed into the eight places MM/DD/YY, and the
// editor fills in what the user would otherwise have to type: a month or day that can only
// have one digit gets its blank and its separator at once ("7" at the start is July).
// Pure functions over the cell's eight characters, so the rules are testable without a
// screen; the cell editor applies them to the pending entry.
#pragma once
#include <string>

namespace kvx {

inline constexpr int kDateCellWidth = 8;

struct DateTyping {
  std::string text;  // always kDateCellWidth characters
  int pos = 0;       // 0-based cursor; kDateCellWidth means past the cell
  char separator = '/';
};

// A digit typed at the cursor.
void TypeDateDigit(DateTyping& t, char digit);
// "-" or "/" typed at the cursor: it becomes the separator of the run and replaces the
// separators already shown.
void TypeDateSeparator(DateTyping& t, char separator);
// Backspace inside a date cell: one place left (two when that lands on a separator) and
// that place blanked. At the first place nothing happens (the caller moves to the
// previous column).
void DateBackspace(DateTyping& t);

}  // namespace kvx
