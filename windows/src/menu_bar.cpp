/*
 * Draws the menu titles on the top row and finds the menu for a pointer column. Drawing and lookup
 * share one table of start columns worked out from the title lengths, so both agree on where a
 * title stands.
 */
#include "windows/menu_bar.h"

namespace kvx {

namespace {

constexpr std::array<int, kBarMenus> BarColumns() {
  std::array<int, kBarMenus> columns{};
  int col = 1;
  for (int i = 0; i < kBarMenus; ++i) {
    // Two blanks go before a title: the first starts in column 3, and after a title of 4 letters
    // there the next starts in column 9.
    col += 2;
    columns[static_cast<std::size_t>(i)] = col;
    col += static_cast<int>(kBarTitles[static_cast<std::size_t>(i)].size());
  }
  return columns;
}

std::array<int, kBarMenus> g_columns = BarColumns();

}  // namespace

void DrawMenuBar(CellBuffer& screen, bool color) {
  const uint8_t bar = color ? kBarAttrColor : kBarAttrMono;
  const uint8_t rest = bar & 0xF0;
  screen.Fill(1, 1, 1, kScreenCols, ' ', bar);
  g_columns = BarColumns();
  for (int i = 0; i < kBarMenus; ++i) {
    const int col = g_columns[static_cast<std::size_t>(i)];
    std::string_view title = kBarTitles[static_cast<std::size_t>(i)];
    screen.Put(1, col, static_cast<uint8_t>(title[0]), bar);
    screen.PutText(1, col + 1, title.substr(1), rest);
  }
}

const std::array<int, kBarMenus>& MenuBarColumns() { return g_columns; }

int MenuUnderPointer(int col) { return col >= kWindowsFromColumn ? kWindowsMenu : TitleAtOrLeftOf(col); }

// The last title starting at or before the column wins; a column left of the first title gives
// menu 0.
int TitleAtOrLeftOf(int col) {
  int menu = 0;
  for (int i = 0; i < kBarMenus; ++i)
    if (g_columns[static_cast<std::size_t>(i)] <= col) menu = i;
  return menu;
}

void DrawOpenTitle(CellBuffer& screen, int index, bool color) {
  if (index < 0 || index >= kBarMenus) return;
  const int col = g_columns[static_cast<std::size_t>(index)];
  std::string_view title = kBarTitles[static_cast<std::size_t>(index)];
  const uint8_t attr = color ? kOpenTitleAttrColor : kOpenTitleAttrMono;
  screen.PutText(1, col, title, attr);
  if (color) screen.PutAttr(1, col, kOpenTitleFirstColor);
}

}  // namespace kvx
