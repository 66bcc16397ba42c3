/*
 * Draws the menu titles on row 1 and records where each begins; MenuBarColumns returns zeros until
 * DrawMenuBar has run.
 */
#include "worksheet/menu_bar.h"

namespace kvx {

namespace {
std::array<int, kBarMenus> g_columns{};
}

void DrawMenuBar(CellBuffer& screen, bool color) {
  const uint8_t bar = color ? kBarAttrColor : kBarAttrMono;
  const uint8_t rest = bar & 0xF0;
  screen.Fill(1, 1, 1, kScreenCols, ' ', bar);
  int col = 1;
  for (int i = 0; i < kBarMenus; ++i) {
    // Two blanks precede each title: two titles of four letters would begin at columns 3 and 9.
    col += 2;
    g_columns[static_cast<std::size_t>(i)] = col;
    std::string_view title = kBarTitles[static_cast<std::size_t>(i)];
    screen.Put(1, col, static_cast<uint8_t>(title[0]), bar);
    screen.PutText(1, col + 1, title.substr(1), rest);
    col += static_cast<int>(title.size());
  }
}

const std::array<int, kBarMenus>& MenuBarColumns() { return g_columns; }

}  // namespace kvx
