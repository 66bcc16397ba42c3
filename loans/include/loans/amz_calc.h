// The amortization screen's command operation and its preparation step. They read the
// loan line (block 8) and the payoff line (block 9) from the worksheet model, solve the
// one unknown with the computations of amz_solve.h and write the answers back as Computed
// cells. Nothing here touches the console: messages go through the reporter.
#pragma once
#include <string_view>

#include "loans/amz_loan.h"

namespace kvx {

inline constexpr std::string_view kLastBeforeFirstMessage = "Your last payment comes before your first.";
inline constexpr std::string_view kDatesOutOfOrderMessage = "Your dates are out of order.";
inline constexpr std::string_view kBasisChangeMessage =
    "Changing to 365 day basis for weekly/biweekly payments. Any key to continue...";

// What the screen starts but does not own: the tables, the APR disclosure and the payoff
// check come from later libraries, and the cursor belongs to the key loop. The shell fills
// these at start-up; an empty hook does nothing.
struct AmzHooks {
  void (*table)() = nullptr;          // the amortization table from the values on screen
  void (*disclosure)() = nullptr;     // the APR disclosure report
  void (*payoff)() = nullptr;         // answers the payoff line after a solve
  void (*advanceCursor)() = nullptr;  // Enter: the cursor moves to the next cell
};
AmzHooks& TheAmzHooks();

// The loan line as the preparation leaves it.
struct AmzPrepared {
  AmzLoan loan;
  bool perYearGiven = false;
  bool loanDateGiven = false;
  bool firstGiven = false;
  bool amountGiven = false;
  bool rateGiven = false;
  bool paymentGiven = false;
  bool termGiven = false;     // #of Pds or Last Pmt Date was supplied
  bool pointsTyped = false;
};

// The preparation of every amortization command, in order: the calculation flags reset;
// the default first payment date (stored as Default); the term from #of Pds or from Last
// Pmt Date (the other stored as Computed); weekly and biweekly lines moved off the 360
// basis; the rounding flag. False when it stopped (its message was shown).
bool PrepareAmortizationLine(AmzPrepared& out);

// The command operation of the screen entry table: 0 calculate, 1 Enter (line completed),
// 2 table, 16 APR disclosure.
void CalculateAmortization(int code);

}  // namespace kvx
