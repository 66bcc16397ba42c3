// The amortization screen's command operation and its preparation step. They read the
// loan line (block 8) and the payoff line (block 9) from the worksheet model, solve the
// one unknown (amz_solve.h, or amz_option_solve.h when it lies in the option blocks),
// answer the payoff line and write the answers back as Computed cells. Nothing here
// touches the console: messages go through the reporter.
#pragma once
#include <string_view>

#include "amortization/amz_loan.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kLastBeforeFirstMessage = "Your last payment comes before your first.";
inline constexpr std::string_view kDatesOutOfOrderMessage = "Your dates are out of order.";
inline constexpr std::string_view kBalloonBeforePrincipalMessage =
    "No balloon can precede first repayment of principal.";
inline constexpr std::string_view kInterestOnlyBeforeFirstMessage =
    "Date that principal repayment begins cannot precede first payment date.";
inline constexpr std::string_view kAdvanceRateChangeMessage =
    "Sorry - you can't change rates when interest is computed in advance.";
inline constexpr std::string_view kPrincipalTooLateMessage =
    "Principal repayment must begin before the last payment date.";
inline constexpr std::string_view kTargetTooHighMessage = "Your principal reduction target is too high.";
inline constexpr std::string_view kAmountWithTargetMessage =
    "Cannot compute Amount Borrowed when using Targ Principal Reduction.";
inline constexpr std::string_view kBasisChangeMessage =
    "Changing to 365 day basis for weekly/biweekly payments. Any key to continue...";

// What the screen starts but does not own: the tables and the APR disclosure come from
// later libraries. The shell fills these at start-up; an empty hook does nothing.
struct AmzHooks {
  void (*table)() = nullptr;       // the amortization table from the values on screen
  void (*disclosure)() = nullptr;  // the APR disclosure report
};
AmzHooks& TheAmzHooks();

// What the option blocks leave open. At most one value may be missing in a calculation,
// counting the loan line's too.
struct AmzOptionUnknowns {
  int count = 0;
  bool incomplete = false;  // a line that cannot be read (insufficient data)
  int balloon = -1;         // index in options.balloons of the balloon without amount
  int seriesAmount = -1;    // index of the series whose amount is wanted
  int seriesEnd = -1;       // index of the series whose end is wanted
  int changeRate = -1;      // index in options.changes of the line whose rate is wanted
};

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
  bool firstTyped = false;    // 1st Pmt Date typed (not the default)
  AmzOptionUnknowns optionUnknowns;
};

// The stored form of an amortization rate cell (Loan Rate % or a rate change's Rate) from
// the value its reader gave: a value in the store is taken as it is.
double StoredAmzRate(int line, ColumnId column, double shown);

// The preparation of every amortization command, in order: the calculation flags reset;
// the default first payment date (stored as Default); the term from #of Pds or from Last
// Pmt Date (the other stored as Computed); weekly and biweekly lines moved off the 360
// basis; the rounding flag. False when it stopped (its message was shown).
bool PrepareAmortizationLine(AmzPrepared& out);

// The command operation of the screen entry table: 0 calculate, 1 Enter (line completed),
// 2 table, 16 APR disclosure.
void CalculateAmortization(int code);

}  // namespace kvx
