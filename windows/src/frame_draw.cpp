/*
 * Frames the current text window one cell outside its edges, so the caller first sets the window
 * to the inside: columns 10 to 20 and rows 5 to 8 put the corners in columns 9 and 21, rows 4 and
 * 9.
 */
#include "windows/frame_draw.h"

#include "console/console.h"
#include "windows/text_window.h"

namespace kvx {

void DrawFrame(uint8_t attr) {
  CellBuffer& screen = TheConsole().Buffer();
  const WindowRect& w = CurrentWindow();
  int top = w.y1 - 1, bottom = w.y2 + 1, left = w.x1 - 1, right = w.x2 + 1;
  for (int c = w.x1; c <= w.x2; ++c) {
    screen.Put(top, c, kFrameHorizontal, attr);
    screen.Put(bottom, c, kFrameHorizontal, attr);
  }
  for (int r = w.y1; r <= w.y2; ++r) {
    screen.Put(r, left, kFrameVertical, attr);
    screen.Put(r, right, kFrameVertical, attr);
  }
  screen.Put(top, left, kFrameTopLeft, attr);
  screen.Put(top, right, kFrameTopRight, attr);
  screen.Put(bottom, left, kFrameBottomLeft, attr);
  screen.Put(bottom, right, kFrameBottomRight, attr);
}

}  // namespace kvx
