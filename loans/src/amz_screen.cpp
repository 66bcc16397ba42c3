/*
 * Paints the amortization screen and registers it with its calculation, so that the worksheet code
 * reaches both through the screen's entry. The rate label needs a console.
 */
#include "loans/amz_screen.h"

#include "console/console.h"
#include "loans/amz_calc.h"
#include "worksheet/catalogue.h"
#include "worksheet/rate_label.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"

namespace kvx {

void PaintAmzScreen(bool extendedOptions) {
  PaintWorksheetScreen(kAMZ, extendedOptions);
  if (!HasConsole()) return;
  RateKindLabel(kAMZ);
}

void RegisterAmzScreen() {
  RegisterScreenEntry(kAMZ, ScreenEntry{&PaintAmzScreen, nullptr, nullptr, &CalculateAmortization});
}

}  // namespace kvx
