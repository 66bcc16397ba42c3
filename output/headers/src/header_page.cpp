/*
 * Applies editing operations at the cursor to a fixed grid of 24 rows of 80 cells. Every operation
 * must leave its row exactly 80 cells wide, because cells are indexed without checks. The flags
 * for rows in use travel with the rows when these shift. Edits raise changed_, which nothing here
 * lowers; cursor moves leave it alone.
 */
#include "headers/header_page.h"

#include <algorithm>

#include "headers/header_rows.h"

namespace kvx {

namespace {

constexpr std::size_t kCols = static_cast<std::size_t>(kHeaderCols);

bool Blank(char32_t c) { return c == U' '; }

}  // namespace

void HeaderPage::Use(int throughRow) {
  for (int r = 1; r <= throughRow; ++r) text_.inUse[static_cast<std::size_t>(r - 1)] = true;
}

void HeaderPage::Type(char32_t ch, bool insert) {
  Use(row_);
  std::u32string& cells = Cells();
  const std::size_t at = static_cast<std::size_t>(col_ - 1);
  if (insert) {
    // The row is 81 cells long until the resize cuts it back. At column 80 the new character
    // therefore replaces the old one.
    cells.insert(at, 1, ch);
    cells.resize(kCols);
  } else {
    cells[at] = ch;
  }
  col_ = std::min(col_ + 1, kHeaderCols);
  changed_ = true;
}

void HeaderPage::Left() { col_ = std::max(col_ - 1, 1); }
void HeaderPage::Right() { col_ = std::min(col_ + 1, kHeaderCols); }
void HeaderPage::Up() { row_ = std::max(row_ - 1, 1); }
void HeaderPage::Down() { row_ = std::min(row_ + 1, kHeaderRows); }
void HeaderPage::Home() { col_ = 1; }

void HeaderPage::End() {
  // A full row would give column 81, so the cursor stops on its last character.
  col_ = std::min(static_cast<int>(RowText(Cells()).size()) + 1, kHeaderCols);
}

// With "AB  CD" and the cursor in column 1, the index goes from 0 to 2 past the word and to 4 past
// the blanks, giving column 5. With no later word the cursor ends in column 80.
void HeaderPage::WordRight() {
  const std::u32string& cells = Cells();
  std::size_t at = static_cast<std::size_t>(col_ - 1);
  while (at < kCols && !Blank(cells[at])) ++at;
  while (at < kCols && Blank(cells[at])) ++at;
  col_ = static_cast<int>(std::min(at, kCols - 1)) + 1;
}

void HeaderPage::WordLeft() {
  const std::u32string& cells = Cells();
  std::size_t at = static_cast<std::size_t>(col_ - 1);
  while (at > 0 && Blank(cells[at - 1])) --at;
  while (at > 0 && !Blank(cells[at - 1])) --at;
  col_ = static_cast<int>(at) + 1;
}

void HeaderPage::MoveTo(int row, int col) {
  if (row < 1 || row > kHeaderRows || col < 1 || col > kHeaderCols) return;
  row_ = row;
  col_ = col;
}

void HeaderPage::Delete() {
  std::u32string& cells = Cells();
  cells.erase(static_cast<std::size_t>(col_ - 1), 1);
  cells.push_back(U' ');
  changed_ = true;
}

void HeaderPage::Backspace(bool insert) {
  if (col_ == 1) return;
  --col_;
  if (insert) Delete();
  else Cells()[static_cast<std::size_t>(col_ - 1)] = U' ';
  changed_ = true;
}

bool HeaderPage::Enter(bool insert) {
  if (!insert) {
    Down();
    col_ = 1;
    return true;
  }
  if (row_ == kHeaderRows) return false;
  std::u32string& cells = Cells();
  const std::size_t at = static_cast<std::size_t>(col_ - 1);
  // The tail is copied before it is blanked. From column 5, 76 cells are taken and later padded to
  // 80 for the new row.
  std::u32string rest = cells.substr(at);
  cells.replace(at, std::u32string::npos, kCols - at, U' ');
  Use(row_);
  ++row_;
  InsertRow();
  rest.resize(kCols, U' ');
  Cells() = rest;
  Use(row_);
  col_ = 1;
  return true;
}

void HeaderPage::InsertRow() {
  const std::size_t at = static_cast<std::size_t>(row_ - 1);
  // Runs from the bottom up so that each row is copied before it is overwritten. With rows 1 to 6
  // in use, inserting at row 3 leaves 1 to 7 in use.
  for (std::size_t r = kHeaderRows - 1; r > at; --r) {
    text_.rows[r] = text_.rows[r - 1];
    text_.inUse[r] = text_.inUse[r - 1];
  }
  text_.rows[at].assign(kCols, U' ');
  // The new row lies inside the text when the row it pushed down did.
  if (at + 1 < kHeaderRows) text_.inUse[at] = text_.inUse[at + 1];
  changed_ = true;
}

void HeaderPage::DeleteRow() {
  for (std::size_t r = static_cast<std::size_t>(row_ - 1); r + 1 < kHeaderRows; ++r) {
    text_.rows[r] = text_.rows[r + 1];
    text_.inUse[r] = text_.inUse[r + 1];
  }
  text_.rows[kHeaderRows - 1].assign(kCols, U' ');
  text_.inUse[kHeaderRows - 1] = false;
  changed_ = true;
}

void HeaderPage::Center() {
  Cells() = CenterRow(Cells());
  changed_ = true;
  Down();
  col_ = 1;
}

void HeaderPage::RightAlign() {
  std::u32string& cells = Cells();
  const std::u32string aligned = RightAlignRow(cells, col_);
  // An unchanged row must not raise changed_, or leaving would ask about saving for nothing.
  if (aligned == cells) return;
  cells = aligned;
  changed_ = true;
}

void HeaderPage::ClearToEnd() {
  const std::size_t at = static_cast<std::size_t>(col_ - 1);
  Cells().replace(at, std::u32string::npos, kCols - at, U' ');
  changed_ = true;
}

}  // namespace kvx
