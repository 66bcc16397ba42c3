// The one way a screen is switched into or out of its variant (the present value screen's
// variable rates, the amortization screen's extended options). The present value screen
// keeps two lists of rate lines, one for each mode, and trades them as the mode changes,
// so every caller that switches must go through here: the key loop's V and X, scripts and
// examples.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

// Sets the variant of PVL or AMZ; nothing for the other screens or when it is already so.
void SwitchVariant(ScreenKind screen, bool on);

}  // namespace kvx
