// The loan a table lists: the amortization screen's values as they stand, the answers of
// the last calculation included (a table lists what the screen shows, where a calculation
// takes computed cells for unknowns). Nothing is checked, asked or written back: the
// calculation that put the values there did that.
#pragma once
#include "amortization/amz_loan.h"

namespace kvx {

// False when the loan line lacks a value a schedule needs (amount, dates, rate, term,
// payments per year, payment); nothing is shown then.
bool ReadAmzTableLoan(AmzLoan& loan);

}  // namespace kvx
