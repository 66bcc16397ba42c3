/*
 * Builds the text and colour of worksheet cells and puts them into the console buffer. Redraws of
 * a block, a line or a rate group all come down to DrawCell, which does nothing unless the block
 * belongs to the drawn screen and the row lies inside it. The image is chosen by precedence: a
 * typed entry, the from-start text, an unknown mark, then the stored value, with the blink laid
 * over the result. The drawn screen, the two switches that hold back output and the single
 * blinking cell are state shared by these functions.
 */
#include "worksheet/cell_draw.h"

#include "console/console.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_format.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"

namespace kvx {

namespace {

ScreenKind g_drawnScreen = kNoScreen;
bool g_suppressed = false;
bool g_scriptRunning = false;

// One cell at a time can carry the blink, and setting a new mark forgets the old one. Zeros mean
// no cell, as lines count from 1.
struct BlinkMark {
  BlockId block = 0;
  int line = 0;
  ColumnId column = 0;
} g_blink;

constexpr uint8_t kBlinkBit = 0x80;
constexpr ColumnId kPerYearBlankForZero = 49;

// The drawn screen starts as kNoScreen, so without the test against kNoScreen a block that has no
// screen would match it and be drawn.
bool BlockShown(const BlockRecord& b) {
  return !ScreenOutputSuppressed() && HasConsole() && b.present && b.screen != kNoScreen &&
         b.screen == g_drawnScreen;
}

// Text that is too long turns into asterisks, because a number cut short would read as a different
// one: 12345 in four places shows ****, while 12 is padded with two blanks.
std::string Fit(std::string text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  if (static_cast<int>(text.size()) < width) text.resize(width, ' ');
  return text;
}

}  // namespace

void SetDrawnScreen(ScreenKind screen) { g_drawnScreen = screen; }
ScreenKind DrawnScreen() { return g_drawnScreen; }
void SetScreenOutputSuppressed(bool suppressed) { g_suppressed = suppressed; }
bool ScreenOutputSuppressed() { return g_suppressed || g_scriptRunning; }
void SetScriptRunning(bool running) { g_scriptRunning = running; }
bool ScriptRunning() { return g_scriptRunning; }

namespace {

// A defaulted cell of a hidden-default column shows blank. The stored state says whether
// it is the default: the inflation rate shows a typed value (stored 4) and its default
// (stored 2) alike as Input.
bool HiddenDefault(const ColumnRecord& info, const Cell* cell) {
  return info.Has(kFlagHiddenDefault) && cell != nullptr && cell->state == CellState::kDefault;
}

CellImage ValueImage(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  const int width = info.width;
  CellImage image;
  image.attr = Pick(kWorksheetLook);
  image.text = std::string(width, ' ');

  if (const EntryBuffer* e = EntryOnCell(block, line, column)) {
    image.text = Fit(e->text, width);
    image.look = CellState::kInput;
    image.attr = Pick(kInputLook) | (e->refused ? kBlinkBit : 0);
    return image;
  }
  if (block == 3 && ShowsFromStart(column, line)) {
    image.text = Fit(std::string(kFromStartText), width);
    image.look = CellState::kDefault;
    image.attr = Pick(kDefaultLook);
    return image;
  }
  const Cell* cell = FindCell(block, line, column);
  // The mark holds a column number because columns can share one cell. The column it names shows
  // the question mark; another column on the same cell fails this test and is left blank further
  // down.
  if (cell != nullptr && cell->unknownMark == column) {
    image.text[width / 2] = '?';  // position width / 2 + 1, counted from 1
    image.look = CellState::kComputed;
    image.attr = Pick(kComputedLook);
    return image;
  }
  const CellShown shown = ShowCellValue(block, line, column, width);
  if (shown.state == CellState::kEmpty || (cell != nullptr && cell->unknownMark != 0) ||
      HiddenDefault(info, cell)) {
    return image;
  }
  const bool blankZero = column == kPerYearBlankForZero && cell != nullptr && cell->integer == 0;
  image.text = blankZero ? std::string(width, ' ') : Fit(shown.text, width);
  image.look = shown.state;
  image.attr = Pick(CellLook(shown.state));
  return image;
}

}  // namespace

CellImage CellImageOf(BlockId block, int line, ColumnId column) {
  CellImage image = ValueImage(block, line, column);
  if (CellBlinks(block, line, column)) {
    image.look = CellState::kInput;
    image.attr = Pick(kInputLook) | kBlinkBit;
  }
  return image;
}

void DrawCell(BlockId block, int row, ColumnId column) {
  const BlockRecord b = BlockInfo(block);
  if (!BlockShown(b)) return;
  const int line = row + ScrollOffset(block);
  if (line > kMaxLines || row < 1 || b.topRow + row > b.bottomRow) return;
  const ColumnRecord info = ColumnInfo(column);
  if (!info.shown || info.block != block) return;
  const CellImage image = CellImageOf(block, line, column);
  TheConsole().Buffer().PutText(b.topRow + row, info.left, image.text, image.attr);
}

void BlankCell(int screenRow, ColumnId column) {
  if (g_suppressed || !HasConsole()) return;
  const ColumnRecord info = ColumnInfo(column);
  if (!info.shown) return;
  TheConsole().Buffer().PutText(screenRow, info.left, std::string(info.width, ' '),
                                Pick(kWorksheetLook));
}

void DrawLineCell(BlockId block, int line, ColumnId column) {
  const int row = line - ScrollOffset(block);
  if (row >= 1) DrawCell(block, row, column);
}

void DrawRateGroup(BlockId block, int line, ColumnId column) {
  const ColumnRecord info = ColumnInfo(column);
  if (info.rateGroupFirst == 0) {
    DrawLineCell(block, line, column);
    return;
  }
  for (ColumnId c = info.rateGroupFirst; c <= info.rateGroupLast; ++c) {
    DrawLineCell(block, line, c);
  }
}

void RedrawLine(BlockId block, int row) {
  const BlockRecord b = BlockInfo(block);
  if (!BlockShown(b)) return;
  for (ColumnId c = b.firstColumn; c <= b.lastColumn; ++c) DrawCell(block, row, c);
}

void RedrawBlock(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (!BlockShown(b)) return;
  // The mark goes before the rows are drawn, so no cell of the block comes out blinking. A block
  // that is not shown returned earlier and keeps its mark.
  if (g_blink.block == block) ClearBlinkingCell();
  for (int row = 1; row <= b.rows; ++row) RedrawLine(block, row);
  UpdateBlockScrollBar(block);
}

// Neither setting nor clearing the mark draws anything; the change appears when the cell is next
// drawn.
void SetBlinkingCell(BlockId block, int line, ColumnId column) {
  g_blink = BlinkMark{block, line, column};
}
void ClearBlinkingCell() { g_blink = BlinkMark{}; }
bool CellBlinks(BlockId block, int line, ColumnId column) {
  return g_blink.block == block && g_blink.line == line && g_blink.column == column;
}

}  // namespace kvx
