/*
 * Moves the window of a scrolling block over its lines and keeps the scroll bar beside it in step.
 * Line, page and fractional moves all end in MoveTo, which clamps the target, stores the offset
 * and redraws the block. The bar calls the same functions back through kBlockScrollOps, with the
 * block number as its owner. Blocks that are fixed or absent from the layout in force do not move
 * and get no bar.
 */
#include "worksheet/block_scroll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "console/console.h"
#include "fincore/reporter.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "windows/scroll_bar.h"

namespace kvx {

namespace {

bool Scrolls(const BlockRecord& b) { return b.id != 0 && b.scrolls && b.present; }

void MoveTo(BlockId block, int offset) {
  const int clamped = std::clamp(offset, 0, MaxScrollOffset(block));
  // An unchanged offset skips the redraw but still refreshes the bar, whose line count may have
  // changed since it was last drawn.
  if (clamped == ScrollOffset(block)) {
    UpdateBlockScrollBar(block);
    return;
  }
  SetScrollOffset(block, clamped);
  RedrawBlock(block);
}

}  // namespace

int MaxScrollOffset(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (!Scrolls(b)) return 0;
  // The window may show one empty line after the last line, never more.
  const int byLines = LineCount(block) - b.rows + 1;
  return std::max(0, std::min(byLines, kMaxLines - b.rows));
}

void ScrollLineUp(BlockId block) {
  if (!Scrolls(BlockInfo(block))) return;
  if (ScrollOffset(block) > 0) MoveTo(block, ScrollOffset(block) - 1);
}

void ScrollLineDown(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (!Scrolls(b)) return;
  const int offset = ScrollOffset(block);
  // This test must come before the limit message: only a full block whose last line already shows
  // gets past it and is told that there is no more room.
  if (offset + b.rows >= LineCount(block) + 1) return;  // the end and the empty line show
  if (offset + b.rows >= kMaxLines) {
    CurrentReporter().Message("Sorry - only room alotted for " + std::to_string(kMaxLines) +
                              " lines in block.");
    return;
  }
  MoveTo(block, offset + 1);
}

void PageUp(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (Scrolls(b)) MoveTo(block, ScrollOffset(block) - b.rows);
}

void PageDown(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (Scrolls(b)) MoveTo(block, ScrollOffset(block) + b.rows);
}

void ScrollTo(BlockId block, double fraction) {
  if (!Scrolls(BlockInfo(block))) return;
  const int top = MaxScrollOffset(block);
  int offset = 0;
  // Values outside 0 to 1 land on the nearer end; between them the offset is rounded, so half of 5
  // gives 3.
  if (fraction >= 1.0) {
    offset = top;
  } else if (fraction > 0.0) {
    offset = static_cast<int>(std::lround(top * fraction));
  }
  MoveTo(block, offset);
}

namespace {

struct BlockBar {
  bool made = false;
  ScrollBar bar;
};
std::array<BlockBar, kBlockCount + 1> g_bars;

const ScrollOps kBlockScrollOps{
    [](int owner) { ScrollLineUp(owner); },
    [](int owner) { ScrollLineDown(owner); },
    [](int owner) { PageUp(owner); },
    [](int owner) { PageDown(owner); },
    [](int owner, double f) { ScrollTo(owner, f); },
};

}  // namespace

ScrollBar* BlockScrollBar(BlockId block) {
  const BlockRecord b = BlockInfo(block);
  if (!Scrolls(b) || b.screen != DrawnScreen() || ScreenOutputSuppressed() || !HasConsole()) {
    return nullptr;
  }
  BlockBar& entry = g_bars[block];
  if (!entry.made) {
    // The bar stands right of the block, from the frame row above its first line to the
    // row below its last.
    entry.bar = MakeScrollBar(b.right + 1, b.topRow, b.bottomRow + 1, block, &kBlockScrollOps);
    entry.made = true;
  }
  return &entry.bar;
}

// A bar keeps the position it was made with, so bars must be forgotten when a layout change moves
// or resizes their blocks. Pointers from BlockScrollBar then refer to an emptied entry.
void ForgetBlockScrollBars() { g_bars = {}; }

void UpdateBlockScrollBar(BlockId block) {
  ScrollBar* bar = BlockScrollBar(block);
  if (bar == nullptr) return;
  // The counts go in first because the next call reads fit and total back from the bar.
  SetBlockScrollCounts(*bar, BlockInfo(block).rows, LineCount(block));
  UpdateScrollBar(*bar, bar->fit, bar->total, ScrollOffset(block));
}

}  // namespace kvx
