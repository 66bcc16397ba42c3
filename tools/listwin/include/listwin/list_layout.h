// Where a list of items stands on the screen. The list window lays n items of one width
// out in columns sized to the window: as few columns as keep each one at 19 rows or less,
// wide enough for the title, at most 8 and never wider than 72 cells, then as few rows as
// hold them all (at most 20), the whole centred on the screen.
#pragma once

namespace kvx {

inline constexpr int kMaxListItems = 152;

struct ListLayout {
  int columns = 1;
  int rows = 1;
  // The inside of the window: items fill it row by row from (x1, y1). The window itself
  // reaches one row lower than y2.
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;
};

ListLayout ComputeListLayout(int itemCount, int width, int titleLength);

// The screen row and column of item k (1-based); row 0 when k lies below the window.
int ListItemRow(const ListLayout& layout, int k);
int ListItemColumn(const ListLayout& layout, int width, int k);

}  // namespace kvx
