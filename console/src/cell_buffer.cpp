/*
 * Holds the screen's cells and records which of them changed since the last ClearDirty.
 * Single-cell writes, Restore and SetImage go through Put, while texts and fills go through
 * PutRun; both flag a cell only when its character or attribute really differs. A new buffer
 * starts with every cell dirty.
 */
#include "console/cell_buffer.h"

#include <algorithm>
#include <string>

namespace kvx {

CellBuffer::CellBuffer() { MarkAllDirty(); }

void CellBuffer::Put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!InRange(row, col)) return;
  ScreenCell& c = cells_[Index(row, col)];
  // An equal write leaves the dirty flag as it was, so an earlier change still waiting is not
  // lost.
  if (c.ch == ch && c.attr == attr) return;
  c.ch = ch;
  c.attr = attr;
  dirty_[Index(row, col)] = true;
  anyDirty_ = true;
}

void CellBuffer::PutChar(int row, int col, uint8_t ch) { Put(row, col, ch, Get(row, col).attr); }

void CellBuffer::PutAttr(int row, int col, uint8_t attr) { Put(row, col, Get(row, col).ch, attr); }

// Fills and texts clip once and then run along the row: a screen's frame is painted
// whole on every switch, a few thousand cells.
void CellBuffer::PutRun(int row, int first, int last, const uint8_t* chars, size_t step, uint8_t attr) {
  // Nothing is checked here: callers pass a row and columns already clipped to the screen. Step 1
  // walks a text, step 0 repeats one character.
  const int base = Index(row, 1);
  bool changed = false;
  for (int c = first; c <= last; ++c, chars += step) {
    const int i = base + c - 1;
    ScreenCell& cell = cells_[static_cast<size_t>(i)];
    if (cell.ch == *chars && cell.attr == attr) continue;
    cell.ch = *chars;
    cell.attr = attr;
    dirty_[static_cast<size_t>(i)] = true;
    changed = true;
  }
  // Or-ing keeps a change noted by an earlier write.
  anyDirty_ |= changed;
}

void CellBuffer::PutText(int row, int col, std::string_view text, uint8_t attr) {
  if (row < 1 || row > kScreenRows || text.empty()) return;
  const int first = std::max(col, 1);
  // Computed in 64 bits, so a long text cannot overflow the column before it is clipped.
  const long long end = static_cast<long long>(col) + static_cast<long long>(text.size()) - 1;
  const int last = static_cast<int>(std::min<long long>(end, kScreenCols));
  if (first > last) return;
  // Skips the characters left of the screen: "ABCDEF" at column -2 puts D, E, F in columns 1 to 3.
  PutRun(row, first, last, reinterpret_cast<const uint8_t*>(text.data()) + (first - col), 1, attr);
}

void CellBuffer::Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenCols);
  if (left > right) return;
  for (int r = top; r <= bottom; ++r) PutRun(r, left, right, &ch, 0, attr);
}

std::string CellBuffer::RowText(int row, int left, int right) const {
  std::string s;
  for (int c = left; c <= right; ++c) s.push_back(static_cast<char>(Get(row, c).ch));
  return s;
}

SavedRegion CellBuffer::Save(int top, int left, int bottom, int right) const {
  SavedRegion r;
  // The clipped corners are stored, so they match the cells, which follow row by row.
  r.top = std::max(top, 1);
  r.left = std::max(left, 1);
  r.bottom = std::min(bottom, kScreenRows);
  r.right = std::min(right, kScreenCols);
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) r.cells.push_back(cells_[Index(row, col)]);
  return r;
}

void CellBuffer::Restore(const SavedRegion& r) {
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col, ++i) {
      // Stops when the region holds fewer cells than its corners span.
      if (i >= r.cells.size()) return;
      Put(row, col, r.cells[i].ch, r.cells[i].attr);
    }
}

std::array<uint8_t, kScreenImageBytes> CellBuffer::Image() const {
  std::array<uint8_t, kScreenImageBytes> img{};
  for (size_t i = 0; i < cells_.size(); ++i) {
    // Each cell takes two bytes, character then attribute; SetImage reads the same layout.
    img[2 * i] = cells_[i].ch;
    img[2 * i + 1] = cells_[i].attr;
  }
  return img;
}

void CellBuffer::SetImage(const std::array<uint8_t, kScreenImageBytes>& img) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      size_t i = static_cast<size_t>(Index(r, c));
      Put(r, c, img[2 * i], img[2 * i + 1]);
    }
}

void CellBuffer::MarkAllDirty() {
  dirty_.fill(true);
  anyDirty_ = true;
}

// Cell contents stay; only the record of changes goes, so call this once they have been shown.
void CellBuffer::ClearDirty() {
  dirty_.fill(false);
  anyDirty_ = false;
}

}  // namespace kvx
