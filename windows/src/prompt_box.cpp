#include "windows/prompt_box.h"

#include <algorithm>

#include "windows/attributes.h"
#include "windows/frame_draw.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

bool PromptBox(int x1, int y1, int x2, int y2, uint8_t frameAttr, uint8_t textAttr) {
  SetTextAttr(PromptAttr(textAttr));
  // Clipped here: a left edge of 0 would ask OpenWindow only to save the screen.
  if (!OpenWindow(std::max(x1 - 1, 1), std::max(y1 - 1, 1), x2 + 1, y2 + 1)) return false;
  SetWindow(x1, y1, x2, y2);
  DrawFrame(PromptAttr(frameAttr));
  SetWindow(x1, y1, x2, 25);
  return true;
}

}  // namespace kvx
