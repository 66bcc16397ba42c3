#include "console/cell_buffer.h"

#include <algorithm>
#include <string>

namespace kvx {

CellBuffer::CellBuffer() { MarkAllDirty(); }

ScreenCell CellBuffer::Get(int row, int col) const {
  if (!InRange(row, col)) return ScreenCell{' ', 0x07};
  return cells_[Index(row, col)];
}

void CellBuffer::Put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!InRange(row, col)) return;
  ScreenCell& c = cells_[Index(row, col)];
  if (c.ch == ch && c.attr == attr) return;
  c.ch = ch;
  c.attr = attr;
  dirty_[Index(row, col)] = true;
  anyDirty_ = true;
}

void CellBuffer::PutChar(int row, int col, uint8_t ch) { Put(row, col, ch, Get(row, col).attr); }

void CellBuffer::PutAttr(int row, int col, uint8_t attr) { Put(row, col, Get(row, col).ch, attr); }

void CellBuffer::PutText(int row, int col, std::string_view text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    Put(row, col + static_cast<int>(i), static_cast<uint8_t>(text[i]), attr);
  }
}

void CellBuffer::Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenCols);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) Put(r, c, ch, attr);
}

std::string CellBuffer::RowText(int row, int left, int right) const {
  std::string s;
  for (int c = left; c <= right; ++c) s.push_back(static_cast<char>(Get(row, c).ch));
  return s;
}

SavedRegion CellBuffer::Save(int top, int left, int bottom, int right) const {
  SavedRegion r;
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
      if (i >= r.cells.size()) return;
      Put(row, col, r.cells[i].ch, r.cells[i].attr);
    }
}

std::array<uint8_t, kScreenImageBytes> CellBuffer::Image() const {
  std::array<uint8_t, kScreenImageBytes> img{};
  for (size_t i = 0; i < cells_.size(); ++i) {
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

void CellBuffer::ClearDirty() {
  dirty_.fill(false);
  anyDirty_ = false;
}

}  // namespace kvx
