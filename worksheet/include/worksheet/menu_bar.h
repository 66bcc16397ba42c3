// The menu bar on row 1 of every worksheet screen: seven titles, each preceded by two
// blanks; the first character of a title keeps the bar attribute and the rest is drawn
// with a black foreground. Drawing records each title's column, where its pull-down opens.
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

void DrawMenuBar(CellBuffer& screen, bool color);

// The column of each bar title as last drawn (3, 6, 12, 18, 28, 37, 43).
const std::array<int, kBarMenus>& MenuBarColumns();

}  // namespace kvx
