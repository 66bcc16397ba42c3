// A dialog: a window level two cells larger than its inside on every side, cleared in the
// dialog's attribute, framed on the level's edge (one blank cell between the frame and the
// inside), with the title on the frame's top row and a status text on row 25.
#pragma once
#include <cstdint>
#include <string_view>

namespace kvx {

// The inside runs from (x1, y1) to (x2, y2) and is the text window afterwards. The title
// starts at the level's third column in the title attribute. False when the level was
// refused (window_stack.h): nothing is drawn then.
bool DialogWindow(int x1, int y1, int x2, int y2, uint8_t attr, std::string_view title,
                  std::string_view statusText);

}  // namespace kvx
