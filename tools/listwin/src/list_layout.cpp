/*
 * Turns an item count, item width and title length into a centred grid, and maps a 1-based item
 * number to its cell there.
 */
#include "listwin/list_layout.h"

#include <algorithm>

namespace kvx {

ListLayout ComputeListLayout(int itemCount, int width, int titleLength) {
  const int n = std::max(itemCount, 0);
  const int w = std::max(width, 1);
  ListLayout l;
  // Forty items of width 8 under a 10-character title get 40 / 19 + 1 = 3 columns and 14 rows, on
  // screen columns 28 to 53 and rows 7 to 20.
  int c = n / 19 + 1;
  while ((w + 1) * c < titleLength && c < 8) ++c;
  c = std::min(c, 8);
  if (w * c > 72) c = std::max(72 / w, 1);
  if (n > 40 && c == 4) c = 5;
  l.columns = c;
  l.rows = std::clamp((n + c - 1) / c, 1, 20);
  l.x1 = (84 - (w + 1) * c) / 2;
  l.x2 = ((w + 1) * c) / 2 + 40;
  l.y1 = l.rows >= 20 && l.rows <= 27 ? 4 : (28 - l.rows) / 2;
  l.y2 = std::min(l.y1 + l.rows - 1, 24);
  return l;
}

int ListItemRow(const ListLayout& layout, int k) {
  const int row = layout.y1 + (k - 1) / layout.columns;
  return k >= 1 && row <= layout.y2 ? row : 0;
}

int ListItemColumn(const ListLayout& layout, int width, int k) {
  return layout.x1 + ((k - 1) % layout.columns) * (width + 1);
}

}  // namespace kvx
