/*
 * Turns the variant of kPVL or kAMZ on or off, swapping kPVL's rate lines only on a real change.
 */
#include "worksheet/variant_switch.h"

#include "worksheet/cell_store.h"

namespace kvx {

void SwitchVariant(ScreenKind screen, bool on) {
  if (screen != kPVL && screen != kAMZ) return;
  if (VariantOn(screen) == on) return;
  SetVariant(screen, on);
  if (screen == kPVL) SwapRateTableLines();
}

}  // namespace kvx
