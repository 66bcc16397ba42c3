// The one unknown of a calculation that lies in the option blocks, solved and written back
// into its line as Computed: a balloon's amount, a series' amount, or a series' end and
// count. A series end needs the regular payment added to stated balloons and asks to set
// it so.
#pragma once
#include "amortization/amz_calc.h"

namespace kvx {

// False when the calculation stopped (its message shown, or the setting question refused).
bool SolveOptionUnknown(AmzPrepared& p);

}  // namespace kvx
