// A vertical scroll bar in one screen column: the up arrow (0x1E) on the top row, the down
// arrow (0x1F) on the bottom row, the light shade (0xB1) between and the thumb (0xFE). It is
// hidden, with the column's old cells put back, whenever all items fit. Its owner (a
// scrolling block, a list) supplies the five scroll operations; the bar reads the mouse.
#pragma once
#include <cstdint>
#include <vector>

#include "console/cell_buffer.h"
#include "console/key.h"

namespace kvx {

inline constexpr uint8_t kArrowUpChar = 0x1E, kArrowDownChar = 0x1F;
inline constexpr uint8_t kShadeChar = 0xB1, kThumbChar = 0xFE;
inline constexpr int kMaxScrollItems = 127;

// The owner's operations, called with the owner's index (the BlockId for a block).
struct ScrollOps {
  void (*lineUp)(int owner) = nullptr;
  void (*lineDown)(int owner) = nullptr;
  void (*pageUp)(int owner) = nullptr;
  void (*pageDown)(int owner) = nullptr;
  void (*toFraction)(int owner, double fraction) = nullptr;
};

struct ScrollBar {
  int column = 0;
  int top = 0;     // the up arrow's row
  int bottom = 0;  // the down arrow's row
  uint8_t attr = 0x07;
  std::vector<ScreenCell> saved;  // the column's cells from top to bottom before the bar
  int thumbRow = 0;               // 0 while hidden
  int fit = 0;
  int total = 0;
  bool visible = false;
  bool mouseArea = true;  // presses on the bar are taken by it
  int owner = 0;
  const ScrollOps* ops = nullptr;
};

// A bar over the given column and rows; its attribute is the one found on the screen at
// the top row, and the column's cells are kept for hiding. Nothing is drawn yet.
ScrollBar MakeScrollBar(int column, int top, int bottom, int owner, const ScrollOps* ops);

// A worksheet block's counts: the items that fit are its visible rows less one and the
// total is its line count plus 2, at most 127.
void SetBlockScrollCounts(ScrollBar& bar, int visibleRows, int lineCount);

// Shows the bar for fit items of total at the given offset, or hides it when all fit.
void UpdateScrollBar(ScrollBar& bar, int fit, int total, int offset);
void HideScrollBar(ScrollBar& bar);

// Where the thumb stands for an offset (the bar shown).
int ThumbRow(const ScrollBar& bar, int offset);

// Handles a button press on the bar, reading the mouse until the button is released:
// holding the up arrow scrolls one up at once and then every 200 ms, the down arrow one
// down every 100 ms; a press on the track released at the same place pages up above the
// thumb or down below it; the thumb dragged and released in the bar's column scrolls to
// (release row - top) / (bottom - top). False when the press was not on a shown bar.
bool HandleScrollBarPress(ScrollBar& bar, const MouseEvent& press);

// For lists that read keys: a left click on the up arrow gives Up, on the down arrow Down,
// on the track above the thumb PgUp, below it PgDn; the right button gives Esc; anything
// else gives no key (0, 0).
KeyCode ScrollBarKey(const ScrollBar& bar, const MouseEvent& press);

}  // namespace kvx
