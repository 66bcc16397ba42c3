// Centring and right-aligning one header row, counting "$DATE" and "$PAGE" as they print
// (twelve characters of date, one digit of page number) and keeping a leading "^" (the
// mark of the continuation-page header) in column 1. Pure functions over one row of
// kHeaderCols cells.
#pragma once
#include <string>

namespace kvx {

// The length a row's text takes once printed.
int PrintedLength(const std::u32string& text);

// The column (1-based) a centred text starts in: (s - printed length + 79) div 2, never
// before column s (2 after a "^", else 1) and never so late that the text passes column 80.
int CenteredStart(const std::u32string& text, int s);

// The row centred: its text (after a leading "^") trimmed and written from CenteredStart.
std::u32string CenterRow(const std::u32string& row);

// Blanks inserted at column `col` (1-based) until the row's text ends in column 80; on a
// "^" in column 1 they go in after it. Unchanged when nothing of the text lies at or after
// the cursor.
std::u32string RightAlignRow(const std::u32string& row, int col);

}  // namespace kvx
