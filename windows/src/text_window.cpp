/*
 * Translates window coordinates, counted from 1 at the window's upper left corner, into screen
 * cells of the console's buffer. g_window and g_attr are shared by the functions here, and setting
 * or clearing the window also sends the cursor to its first cell. Cursor moves are clamped to the
 * window, while text and attribute writes drop the cells that fall outside it.
 */
#include "windows/text_window.h"

#include <algorithm>

#include "console/console.h"

namespace kvx {

namespace {
WindowRect g_window;
uint8_t g_attr = 0x07;

// Screen column of window column x, or 0 when it falls outside the window's width.
int ScreenCol(int x) {
  // With x1 = 10 and x2 = 13, x = 4 gives column 13 and x = 5 gives 0.
  int col = g_window.x1 + x - 1;
  return (x < 1 || col > g_window.x2) ? 0 : col;
}
int ScreenRow(int y) {
  int row = g_window.y1 + y - 1;
  return (y < 1 || row > g_window.y2) ? 0 : row;
}
}  // namespace

const WindowRect& CurrentWindow() { return g_window; }

void SetTextWindow(const WindowRect& rect) {
  WindowRect r{std::max(rect.x1, 1), std::max(rect.y1, 1), std::min(rect.x2, kScreenCols),
               std::min(rect.y2, kScreenRows)};
  // A rectangle with nothing left after clipping changes neither the window nor the cursor.
  if (r.x1 > r.x2 || r.y1 > r.y2) return;
  g_window = r;
  GotoXY(1, 1);
}

uint8_t TextAttr() { return g_attr; }
void SetTextAttr(uint8_t attr) { g_attr = attr; }

void GotoXY(int x, int y) {
  int col = std::clamp(g_window.x1 + x - 1, g_window.x1, g_window.x2);
  int row = std::clamp(g_window.y1 + y - 1, g_window.y1, g_window.y2);
  TheConsole().SetCursor(row, col);
}

int WhereX() { return TheConsole().CursorCol() - g_window.x1 + 1; }
int WhereY() { return TheConsole().CursorRow() - g_window.y1 + 1; }

void ClearWindow() {
  TheConsole().Buffer().Fill(g_window.y1, g_window.x1, g_window.y2, g_window.x2, ' ', g_attr);
  GotoXY(1, 1);
}

void ClearToEndOfLine() {
  Console& con = TheConsole();
  con.Buffer().Fill(con.CursorRow(), con.CursorCol(), con.CursorRow(), g_window.x2, ' ', g_attr);
}

std::string ReadText(int x, int y, int n) {
  std::string s;
  int row = ScreenRow(y);
  for (int i = 0; i < n; ++i) {
    int col = ScreenCol(x + i);
    if (row == 0 || col == 0) break;
    s.push_back(static_cast<char>(TheConsole().Buffer().Get(row, col).ch));
  }
  return s;
}

void WriteText(int x, int y, std::string_view text, uint8_t attr) {
  int row = ScreenRow(y);
  if (row == 0) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int col = ScreenCol(x + static_cast<int>(i));
    // Skipping rather than stopping lets a text that starts left of the window show its later
    // part: from x = -1 the third character lands in window column 1.
    if (col == 0) continue;
    TheConsole().Buffer().Put(row, col, static_cast<uint8_t>(text[i]), attr);
  }
}

void ChangeAttr(int x, int y, int n, uint8_t attr) {
  int row = ScreenRow(y);
  if (row == 0) return;
  for (int i = 0; i < n; ++i) {
    int col = ScreenCol(x + i);
    if (col != 0) TheConsole().Buffer().PutAttr(row, col, attr);
  }
}

// Codes 1 to 3 switch to that entry of attrs, and the same code again switches back to entry 0.
// They take no cell: a, 2, b, 2, c uses entries 0, 2, 0 and returns 3.
int WriteSwitchedText(int x, int y, std::string_view text, const std::array<uint8_t, 4>& attrs) {
  int current = 0;
  int cells = 0;
  for (char c : text) {
    int code = static_cast<unsigned char>(c);
    if (code >= 1 && code <= 3) {
      current = current == code ? 0 : code;
      continue;
    }
    WriteText(x + cells, y, std::string_view(&c, 1), attrs[static_cast<size_t>(current)]);
    ++cells;
  }
  return cells;
}

void WriteCentered(std::string_view text) {
  int width = g_window.x2 - g_window.x1 + 1;
  int len = static_cast<int>(text.size());
  // Width 10 and length 5 give x = 3, so the odd blank goes to the right; a text as wide as the
  // window or wider starts at 1.
  int x = len >= width ? 1 : (width - len) / 2 + 1;
  int y = WhereY();
  WriteText(x, y, text, g_attr);
  GotoXY(1, y + 1);
}

}  // namespace kvx
