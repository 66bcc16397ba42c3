// Scrolling a block's window over its lines. The window may show one empty line after the
// last line (where the next line is typed), and it never reaches past line 127. Each
// operation redraws what moved and puts the block's scroll bar in step.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

// The largest scroll offset the block's lines allow.
int MaxScrollOffset(BlockId block);

void ScrollLineUp(BlockId block);
void ScrollLineDown(BlockId block);
void PageUp(BlockId block);
void PageDown(BlockId block);
// A click on the scroll bar at fraction f (0 top, 1 bottom) of its length.
void ScrollTo(BlockId block, double fraction);

// Draws or hides the block's scroll bar for its lines and offset.
void UpdateBlockScrollBar(BlockId block);
// The bar of a scrolling block of the screen being shown (made on first use after the
// screen was painted), for the key loop's mouse presses; null for other blocks.
struct ScrollBar;
ScrollBar* BlockScrollBar(BlockId block);
// Forgets every block's bar (the screen was painted anew: the bars are made again over it).
void ForgetBlockScrollBars();

}  // namespace kvx
