/*
 * Paints the kAMZ worksheet, switches its variant, and registers painting and calculation as that
 * screen's entry.
 */
#include "amortization/amz_screen.h"

#include "console/console.h"
#include "amortization/amz_calc.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/line_ops.h"
#include "worksheet/rate_label.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"

namespace kvx {

void PaintAmzScreen(bool extendedOptions) {
  PaintWorksheetScreen(kAMZ, extendedOptions);
  if (!HasConsole()) return;
  RateKindLabel(kAMZ);
}

void ToggleExtendedOptions() {
  SetVariant(kAMZ, !VariantOn(kAMZ));
  EnsureFixedLines(kAMZ);
  // The variant flips even while another screen is showing; repainting then would draw over that
  // screen.
  if (DrawnScreen() == kAMZ) PaintAmzScreen(VariantOn(kAMZ));
}

void RegisterAmzScreen() {
  RegisterScreenEntry(kAMZ, ScreenEntry{&PaintAmzScreen, nullptr, nullptr, &CalculateAmortization});
}

}  // namespace kvx
