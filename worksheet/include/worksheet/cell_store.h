// The worksheet model: for every block the lines in use, each a record of the cells of the
// block's columns in column order, and the block's scroll offset. It is the one source of
// truth for what a worksheet holds: drawing reads it, entry, computations and files write
// it, and nothing is ever read back from the screen.
//
// An Empty cell still holds the empty marks (-8888, -8888.0, month byte 168) so that a line
// written to a file looks as it always has. The "?" the user types to ask for a value is
// kept here too, as a mark on an Empty cell.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fincore/caldate.h"
#include "worksheet/catalogue.h"

namespace kvx {

// The most columns a line of any block keeps (block 5, columns 20 to 30).
inline constexpr int kMaxCellsPerLine = 11;
// Working fields of a line that belong to the screen's own computation.
inline constexpr int kLineWorkFields = 8;

struct CellText15 {
  std::array<char, kMaxCellText> chars{};
  uint8_t length = 0;
  std::string_view View() const { return {chars.data(), length}; }
  void Set(std::string_view text);
};

struct Cell {
  CellState state = CellState::kEmpty;  // in a shared rate slot: the form tag
  uint8_t perYear = 0;     // rate slots: the payments per year when the rate was typed
  // The column the user marked "?" to ask for this value (0 none; the cell is Empty). In a
  // shared rate slot only the column marked shows the "?".
  uint8_t unknownMark = 0;
  double number = kEmptyNumber;     // currency and percent
  int16_t integer = kEmptyInteger;  // short and three-digit integers
  CalDate date = kEmptyDate;
  uint8_t choice = 0;
  CellText15 text;
};

struct LineRecord {
  std::array<Cell, kMaxCellsPerLine> cells;
  uint8_t mark = 1;  // the line mark of blocks 1, 2 and 16-19; its meaning is the screen's
  std::array<double, kLineWorkFields> work{};
  std::array<int32_t, kLineWorkFields> workInt{};
};

struct BlockLines {
  std::vector<LineRecord> lines;  // line n is lines[n - 1]
  int offset = 0;                 // lines above the visible window
};

class CellStore {
 public:
  BlockLines& Block(BlockId block);  // the reserved block for a number outside 1..24
  const BlockLines& Block(BlockId block) const;
  // Block 3 keeps a second list for the mode of the present value screen not in force.
  BlockLines& HeldRateTable() { return heldRateTable_; }
  // Frees every line of every block.
  void Clear();

 private:
  std::array<BlockLines, kBlockCount + 1> blocks_;
  BlockLines heldRateTable_;
};

// The store of the run. Tests call ResetCellStore() for a fresh one.
CellStore& TheCellStore();
void ResetCellStore();

// The screen a block belongs to (kNoScreen for the reserved blocks).
ScreenKind ScreenOfBlock(BlockId block);

int LineCount(BlockId block);
int ScrollOffset(BlockId block);
void SetScrollOffset(BlockId block, int offset);
// Line `line` (1-based) of a block; null when the block has fewer lines.
LineRecord* FindLine(BlockId block, int line);
// The slot of a column within a line: the second and third columns of a shared rate
// slot use the first one's. -1 for a column not kept in lines of `block`.
int CellSlot(BlockId block, ColumnId column);
// The cell of a column on a line; null when the line does not exist or the column is not
// kept by the block (the reserved block keeps nothing).
Cell* FindCell(BlockId block, int line, ColumnId column);
// The rate table of variable-rate mode and block 3's ordinary lines trade places.
void SwapRateTableLines();

}  // namespace kvx
