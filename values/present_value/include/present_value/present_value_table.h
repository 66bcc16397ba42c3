// The present-value table: every payment of the screen in date order with its value at
// the first valuation line and the running total of values, subtotals per summary period
// and grand totals; in an actuarial calculation also the value if paid, the life code and
// the probability of payment, closed by the payable-on-death line.
#pragma once
#include <string_view>

#include "present_value/present_value_problem.h"

namespace kvx {

inline constexpr std::string_view kPvMakingTableText = " Making table...";
inline constexpr std::string_view kPvAbortOutputText = "Abort output [Y/N] ? ";

// Asks the output options and makes the table of a solved problem.
void MakePvTable(const PvProblem& solved, const PvOutcome& outcome);

// Gives the present value screen its table maker.
void WirePresentValueTables();

}  // namespace kvx
