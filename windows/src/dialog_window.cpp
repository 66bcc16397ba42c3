#include "windows/dialog_window.h"

#include <algorithm>

#include "console/console.h"
#include "windows/attributes.h"
#include "windows/frame_draw.h"
#include "windows/status_line.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

bool DialogWindow(int x1, int y1, int x2, int y2, uint8_t attr, std::string_view title,
                  std::string_view statusText) {
  SetTextAttr(attr);
  // Clipped here: a left edge of 0 would ask OpenWindow only to save the screen.
  if (!OpenWindow(std::max(x1 - 2, 1), std::max(y1 - 2, 1), x2 + 2, y2 + 2)) return false;
  SetWindow(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  DrawFrame(attr);
  TheConsole().Buffer().PutText(y1 - 2, x1, title, Pick(kTitleAttr));
  ShowStatus(statusText);
  SetWindow(x1, y1, x2, y2);
  return true;
}

}  // namespace kvx
