// The life expectancy window (Ctrl-L): the birth dates and tables of the person and the
// optional spouse and "Today"; C computes the life expectancy date, F10 puts it into the
// cell under the cursor (through the shell's insertDate hook) and closes the window.
#pragma once
#include "fincore/caldate.h"
#include "worksheet/catalogue.h"

namespace kvx {

// The values are those of the screen's actuarial record (a scratch record on screens
// without one). Answers the date computed last (month 168 when none).
CalDate RunLifeExpectancyDialog(ScreenKind screen);

}  // namespace kvx
