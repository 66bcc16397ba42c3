// The option area of the amortization screen (blocks 10 to 15) read into the loan's
// option records, with the checks the area makes on its own: balloon and rate-change
// lines kept in date order on the screen, balloons of one date merged, the skip-months
// text parsed, and the question whether a balloon includes the regular payment.
#pragma once
#include <string_view>

#include "amortization/amz_calc.h"
#include "worksheet/cell_readers.h"

namespace kvx {

inline constexpr std::string_view kBalloonBeforeFirstMessage = "Balloon cannot precede first regular payment.";
inline constexpr std::string_view kRateTwiceMessage = "You can't adjust the interest rate twice on the same date.";
inline constexpr std::string_view kRateBeforeLoanMessage = "Rate change cannot precede date of loan.";
inline constexpr std::string_view kChangeAfterLastMessage =
    "You can't change rate or payment amount after the last regular payment.";

// "Do you want to change \"Balloon includes regular pmt\" setting to \"" + answer + "\"? "
std::string BalloonSettingQuestion(std::string_view answer);

// Sorts the balloon and rate-change lines by date (undated lines last) and merges balloons
// of one date into the first line with the summed amount. The screen shows the new order.
void SortOptionLines();

// Reads and checks the option blocks into p.loan.options and p.optionUnknowns. Expects the
// loan line read (first payment, term, payment). False when it stopped (its message shown
// or its cell blinking).
bool PrepareOptions(AmzPrepared& p);

// A rate-change line as the engine takes it, from the cells of its line (the rate stored
// in the loan's form; a blank rate or payment is one the calculation finds).
AmzRateChange RateChangeFromCells(int line, const CalDate& date, const NumberCell& rate,
                                  const NumberCell& payment);

}  // namespace kvx
