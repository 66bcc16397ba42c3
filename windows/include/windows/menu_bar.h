// The menu bar on row 1 of every worksheet screen: seven titles, each preceded by two
// blanks; the first character of a title keeps the bar attribute and the rest is drawn
// with a black foreground. Drawing records each title's column, where its pull-down opens.
// It lives with the worksheet so that every screen's paint routine can draw it; the menus
// themselves (their items and the key handling) belong to the shell.
#pragma once
#include <array>
#include <string_view>

#include "console/cell_buffer.h"

namespace kvx {

inline constexpr int kBarMenus = 7;

// Titles in bar order. The first is the CP437 triple bar (0xF0).
inline constexpr std::array<std::string_view, kBarMenus> kBarTitles = {
    "\xF0", "File", "Edit", "Settings", "Windows", "Calc", "Help/Examples"};

inline constexpr uint8_t kBarAttrColor = 0x7E;
inline constexpr uint8_t kBarAttrMono = 0x70;
// The title of the open menu: black on cyan with a yellow first letter, or bright on
// black in monochrome.
inline constexpr uint8_t kOpenTitleAttrColor = 0x30;
inline constexpr uint8_t kOpenTitleFirstColor = 0x3E;
inline constexpr uint8_t kOpenTitleAttrMono = 0x0F;

// A press at this column or right of it opens the Windows menu, whatever title it is on.
inline constexpr int kWindowsFromColumn = 56;
inline constexpr int kWindowsMenu = 4;

void DrawMenuBar(CellBuffer& screen, bool color);

// The column of each bar title as last drawn (3, 6, 12, 18, 28, 37, 43); before the first
// drawing, the columns a drawing gives.
const std::array<int, kBarMenus>& MenuBarColumns();

// The last bar menu whose title starts at or left of `col` (the first menu left of all).
int TitleAtOrLeftOf(int col);

// The bar menu a press on row 1 at `col` opens: Windows from kWindowsFromColumn on,
// otherwise the last menu whose title starts at or left of the column (the first menu
// for columns 1 and 2).
int MenuUnderPointer(int col);

// Marks the title of bar menu `index` as open.
void DrawOpenTitle(CellBuffer& screen, int index, bool color);

}  // namespace kvx
