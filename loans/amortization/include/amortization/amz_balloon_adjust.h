// The terminating balloon: after a successful calculation with the option blocks, the
// balloon on the final date of the schedule is solved again so that the loan ends paid,
// or, when there is none, one is added for that date. The line stays on the screen with its
// computed values; it is counted as a balloon for the rest of the calculation only when it
// comes within 1.00 of what the loan would pay that day anyway.
#pragma once
#include <string_view>

#include "amortization/amz_calc.h"

namespace kvx {

inline constexpr std::string_view kBalloonAdjustedMessage =
    "Please note that the amount of your terminating balloon has been ajusted.";

// Runs when the amount and the rate are given, no balloon was the unknown, a line is free
// in the balloon block, and either the payment was given with no rate changes or every
// rate-change line is complete. The note does not stop the calculation. False when the
// calculation stopped.
bool AdjustTerminatingBalloon(AmzPrepared& p);

}  // namespace kvx
