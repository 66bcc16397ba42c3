/*
 * Moves the text of a header row sideways so that it stands centred once printed, or against the
 * right edge of the row. Centring measures the printed length, since the date and page words
 * change size on paper, then clamps the start so that the stored text still fits. A leading "^"
 * stays in column 1 in both operations.
 */
#include "headers/header_rows.h"

#include <algorithm>

#include "headers/header_text.h"

namespace kvx {

namespace {

constexpr int kDateGrowth = 12 - 5;  // "$DATE" prints as "Jan  5, 2026"
constexpr int kPageShrink = 5 - 1;   // "$PAGE" prints as one digit

bool Contains(const std::u32string& text, std::u32string_view word) {
  return text.find(word) != std::u32string::npos;
}

std::u32string Trimmed(const std::u32string& text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

}  // namespace

int PrintedLength(const std::u32string& text) {
  int length = static_cast<int>(text.size());
  if (Contains(text, U"$DATE")) length += kDateGrowth;
  if (Contains(text, U"$PAGE")) length -= kPageShrink;
  return length;
}

int CenteredStart(const std::u32string& text, int s) {
  // div truncates toward zero, as the original arithmetic did; the clamps below make the
  // sign of a negative numerator irrelevant.
  const int start = (s - PrintedLength(text) + 79) / 2;
  // The stored text has to fit as well: 75 letters and "$PAGE" print as 76 and give start 2, but
  // 80 stored characters allow only column 1.
  const int latest = kHeaderCols + 1 - static_cast<int>(text.size());
  return std::max(s, std::min(start, latest));
}

std::u32string CenterRow(const std::u32string& row) {
  const bool caret = !row.empty() && row[0] == U'^';
  const int s = caret ? 2 : 1;
  const std::u32string text = Trimmed(row.substr(static_cast<std::size_t>(s - 1)));
  std::u32string out(kHeaderCols, U' ');
  if (caret) out[0] = U'^';
  const int start = CenteredStart(text, s);
  out.replace(static_cast<std::size_t>(start - 1), text.size(), text);
  return out;
}

std::u32string RightAlignRow(const std::u32string& row, int col) {
  const std::size_t last = row.find_last_not_of(U' ');
  if (last == std::u32string::npos) return row;
  if (col == 1 && row[0] == U'^') col = 2;
  const std::size_t at = static_cast<std::size_t>(col - 1);
  if (at > last) return row;
  // Needs last below kHeaderCols, or this unsigned value wraps. For "left right" from column 6,
  // last is 9 and 70 blanks go in before "right".
  const std::size_t room = static_cast<std::size_t>(kHeaderCols) - 1 - last;
  std::u32string out = row.substr(0, last + 1);
  out.insert(at, room, U' ');
  return out;
}

}  // namespace kvx
