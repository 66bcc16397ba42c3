// Fills every stored column of every line of a screen's blocks with a value of its own
// (exactly representable in the files' 6-byte reals), and compares two worksheets cell by
// cell, so that a round trip through a file shows every field it lost.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "files/screen_image.h"
#include "worksheet/cell_access.h"

namespace kvx {

inline void FillLine(BlockId b, int n, const CatalogueLayout& layout, LineRecord& line) {
  const BlockRecord info = BlockInfo(b, layout);
  for (ColumnId col = info.firstColumn; col <= LastStoredColumn(b, layout); ++col) {
    const ColumnRecord c = ColumnInfo(col, layout);
    if (c.block != b || c.SharesPreviousSlot()) continue;
    Cell& cell = line.cells[static_cast<size_t>(col - info.firstColumn)];
    if ((col + n) % 5 == 0) {  // some cells stay empty, with their marks
      EmptyCell(cell);
      continue;
    }
    // A shared rate slot tells which of its columns the rate was typed in (2, 3 or 4).
    const int forms = c.rateGroupLast - c.rateGroupFirst + 1;
    cell.state = c.slot == RateSlot::kShared ? static_cast<CellState>(2 + n % forms)
                                             : (n % 2 ? CellState::kInput : CellState::kComputed);
    cell.perYear = static_cast<uint8_t>(c.slot == RateSlot::kNone || c.slot == RateSlot::kPlain ? 0 : 12);
    switch (c.type) {  // only the value of the column's type is kept in a line
      case ColumnType::kCurrency: cell.number = n * 1000.0 + col + 0.25; break;
      case ColumnType::kPercent: cell.number = (col + n) / 64.0; break;
      case ColumnType::kShortInt:
      case ColumnType::kThreeDigit: cell.integer = static_cast<int16_t>(col * 10 + n); break;
      case ColumnType::kDate: cell.date = MakeDate(1990 + n, col % 12 + 1, n % 28 + 1); break;
      case ColumnType::kChoice: cell.choice = static_cast<uint8_t>(n % ChoiceCount(col)); break;
      case ColumnType::kText: cell.text.Set("JAN" + std::to_string(n)); break;
      case ColumnType::kNone: break;
    }
  }
  line.mark = static_cast<uint8_t>(n + 1);
}

// Gives every block of the screen in the layout lines: a fixed block all it shows, a
// scrolling one a few more than it shows, scrolled down by 3.
inline void FillScreen(ScreenKind screen, bool variant, int loanMethod = 0) {
  SetVariant(screen, variant);
  SetLoanMethod(loanMethod);
  const CatalogueLayout layout = CurrentLayout();
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b) {
    const BlockRecord info = BlockInfo(b, layout);
    BlockLines& block = TheCellStore().Block(b);
    block.lines.assign(static_cast<size_t>(info.scrolls ? info.rows + 5 : info.rows), LineRecord{});
    block.offset = info.scrolls ? 3 : 0;
    for (int n = 1; n <= static_cast<int>(block.lines.size()); ++n) FillLine(b, n, layout, block.lines[static_cast<size_t>(n - 1)]);
  }
  if (screen == kRBT) TheCellStore().Block(23).lines[0].cells[108 - 105].choice = static_cast<uint8_t>(loanMethod);
}

inline void ExpectSameCell(const Cell& a, const Cell& b, ColumnType type, const std::string& where) {
  EXPECT_EQ(a.state, b.state) << where;
  EXPECT_EQ(a.perYear, b.perYear) << where;
  switch (type) {
    case ColumnType::kCurrency:
    case ColumnType::kPercent: EXPECT_EQ(a.number, b.number) << where; break;
    case ColumnType::kShortInt:
    case ColumnType::kThreeDigit: EXPECT_EQ(a.integer, b.integer) << where; break;
    case ColumnType::kDate: EXPECT_EQ(a.date, b.date) << where; break;
    case ColumnType::kChoice: EXPECT_EQ(a.choice, b.choice) << where; break;
    case ColumnType::kText: EXPECT_EQ(a.text.View(), b.text.View()) << where; break;
    case ColumnType::kNone: break;
  }
}

// Every stored cell, the line marks, the counts and the offsets of the screen's blocks.
inline void ExpectSameBlocks(const ScreenImage& want, const ScreenImage& got) {
  const CatalogueLayout layout = ImageLayout(want);
  for (BlockId b = FirstBlock(want.screen); b <= ImageLastBlock(want); ++b) {
    const BlockLines& w = want.blocks[static_cast<size_t>(b)];
    const BlockLines& g = got.blocks[static_cast<size_t>(b)];
    ASSERT_EQ(w.lines.size(), g.lines.size()) << "block " << b;
    EXPECT_EQ(w.offset, g.offset) << "block " << b;
    const BlockRecord info = BlockInfo(b, layout);
    for (size_t n = 0; n < w.lines.size(); ++n) {
      if (info.lineMark) {
        EXPECT_EQ(w.lines[n].mark, g.lines[n].mark) << "block " << b;
      }
      for (ColumnId col = info.firstColumn; col <= LastStoredColumn(b, layout); ++col) {
        if (ColumnInfo(col, layout).block != b || ColumnInfo(col, layout).SharesPreviousSlot()) continue;
        const size_t slot = static_cast<size_t>(col - info.firstColumn);
        ExpectSameCell(w.lines[n].cells[slot], g.lines[n].cells[slot], ColumnInfo(col, layout).type,
                       "block " + std::to_string(b) + " line " + std::to_string(n + 1) + " col " + std::to_string(col));
      }
    }
  }
}

}  // namespace kvx
