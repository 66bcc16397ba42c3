// The common part of every worksheet screen's paint: the frame and headings of the
// catalogue, the menu bar with the title at its right end, the cells of every block from
// the model, and the settings line on row 25. A screen's own paint adds what only it draws.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

void PaintWorksheetScreen(ScreenKind screen, bool variant);

}  // namespace kvx
