// The current text window and text attribute: the rectangle that prompts, dialogs and the
// message line write into, with positions relative to its top-left corner (1, 1). The
// cursor itself is the console's (absolute); GotoXY and WhereX/WhereY translate.
// Writes are clipped at the window's right edge and at the screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

// Corners in screen columns (x) and rows (y), inclusive, 1-based.
struct WindowRect {
  int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

const WindowRect& CurrentWindow();
// Sets the text window (clipped to the screen; an empty or reversed rectangle is refused
// and the window stays as it was) and puts the cursor on its first cell.
void SetTextWindow(const WindowRect& rect);

uint8_t TextAttr();
void SetTextAttr(uint8_t attr);

void GotoXY(int x, int y);
int WhereX();
int WhereY();

// Fills the window with blanks in the text attribute and puts the cursor at (1, 1).
void ClearWindow();
// Blanks from the cursor to the window's right edge in the text attribute.
void ClearToEndOfLine();

// Relative screen access: a text of n cells read back, a text written with an attribute,
// the attribute of n cells changed.
std::string ReadText(int x, int y, int n);
void WriteText(int x, int y, std::string_view text, uint8_t attr);
void ChangeAttr(int x, int y, int n, uint8_t attr);

// A text with embedded attribute switches: the characters 1, 2 and 3 switch to the second,
// third and fourth attribute of the set and, given again, back to the first. The switch
// characters take no cell. Returns the number of cells written.
int WriteSwitchedText(int x, int y, std::string_view text, const std::array<uint8_t, 4>& attrs);

// Writes text centred in the window on the cursor's row and moves the cursor to the start
// of the next row.
void WriteCentered(std::string_view text);

}  // namespace kvx
