// The "Check payoff balance here:" line of the amortization screen (block 9), answered at
// the end of every calculation that did not stop, with or without the option area: a date
// gets the balance owed on it, a balance gets the date on which it is reached.
#pragma once
#include "amortization/amz_loan.h"

namespace kvx {

// The line holds a date or a balance that was given.
bool PayoffLineHoldsData();

// The balance goes into "Balance as of" as Computed; a found date goes into Date as
// Computed, and the balance it gives replaces the typed one, as Default, when the two are
// more than a cent apart. A date before the loan date shows its message and leaves the
// balance empty. Its messages do not stop the calculation.
void AnswerPayoffLine(const AmzLoan& loan);

}  // namespace kvx
