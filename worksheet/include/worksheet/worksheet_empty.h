// Whether a screen's worksheet holds anything of the user's: the test that decides if a
// worksheet must be put aside before a script or an example takes the screen over. A
// scrolling block holds something as soon as it has a line; a fixed block always has its
// lines once painted, so there only a line with a typed or computed cell counts (the
// present value lines and the investment rate line are such fixed blocks).
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

bool WorksheetIsEmpty(ScreenKind screen);

}  // namespace kvx
