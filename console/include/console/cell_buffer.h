// The program's own 80x25 text screen: each cell is a CP437 character byte and a DOS
// attribute byte (background in the high nibble, bit 7 blink; foreground in the low one).
// Rows and columns are 1-based as the screen layouts are written (row 25 is the message
// line). Writes outside the grid are clipped, never a fault.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr int kScreenImageBytes = kScreenRows * kScreenCols * 2;  // 4000

struct ScreenCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// A saved rectangle of cells, row-major.
struct SavedRegion {
  int top = 1, left = 1, bottom = 0, right = 0;
  std::vector<ScreenCell> cells;
};

class CellBuffer {
 public:
  CellBuffer();

  static bool InRange(int row, int col) {
    return row >= 1 && row <= kScreenRows && col >= 1 && col <= kScreenCols;
  }

  ScreenCell Get(int row, int col) const {
    if (!InRange(row, col)) return ScreenCell{' ', 0x07};
    return cells_[static_cast<size_t>(Index(row, col))];
  }
  void Put(int row, int col, uint8_t ch, uint8_t attr);
  void PutChar(int row, int col, uint8_t ch);       // keeps the cell's attribute
  void PutAttr(int row, int col, uint8_t attr);     // keeps the cell's character
  // Writes text (CP437 bytes) from (row, col) rightwards, clipped at column 80.
  void PutText(int row, int col, std::string_view text, uint8_t attr);
  void Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  void Clear(uint8_t attr = 0x07) { Fill(1, 1, kScreenRows, kScreenCols, ' ', attr); }

  // Text of one row (columns left..right), for reading the screen back.
  std::string RowText(int row, int left = 1, int right = kScreenCols) const;

  SavedRegion Save(int top, int left, int bottom, int right) const;
  void Restore(const SavedRegion& region);

  // The whole-screen image: 4000 bytes, character then attribute, row-major.
  std::array<uint8_t, kScreenImageBytes> Image() const;
  void SetImage(const std::array<uint8_t, kScreenImageBytes>& image);

  // Change tracking for back ends that push only what changed.
  bool Dirty(int row, int col) const { return dirty_[Index(row, col)]; }
  bool AnyDirty() const { return anyDirty_; }
  void MarkAllDirty();
  void ClearDirty();

 private:
  static int Index(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }
  // Cells first..last of a row (already clipped), each the character `chars` points to
  // (stepping by `step`: 0 repeats one) in attr.
  void PutRun(int row, int first, int last, const uint8_t* chars, size_t step, uint8_t attr);
  std::array<ScreenCell, kScreenRows * kScreenCols> cells_;
  std::array<bool, kScreenRows * kScreenCols> dirty_{};
  bool anyDirty_ = true;
};

}  // namespace kvx
