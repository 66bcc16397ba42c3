// The payoff balance of an amortization loan: what is owed on a given date, or the date on
// which what is owed comes down to a given amount. Both walk the schedule engine (with the
// rate-change lines as the calculation left them); under the rule of 78 the balance follows
// the sum-of-digits division of the finance charge instead.
#pragma once
#include <string_view>

#include "fincore/caldate.h"
#include "amortization/amz_loan.h"

namespace kvx {

inline constexpr std::string_view kPayoffBeforeLoanMessage =
    "It makes no sense to ask for the loan balance before the loan date.";

struct PayoffAnswer {
  bool ok = false;  // false: nothing to answer (a date before the loan date, or a failure)
  CalDate date = kEmptyDate;
  double balance = 0;
};

// What is owed on `date`: before the first payment the amount with simple interest from
// the loan date (less any interest prepaid at settlement); after the final date 0;
// otherwise the balance after the last payment before the date, carried to it with simple
// interest at the rate in force (a payment due that very day is not yet made). Shows
// nothing: a date before the loan date answers not ok.
PayoffAnswer PayoffBalanceOn(const AmzLoan& loan, const CalDate& date);

// The first payment date on which what is owed before that payment is at most `amount`
// (within 1.00), and the balance on it.
PayoffAnswer PayoffDateFor(const AmzLoan& loan, double amount);

}  // namespace kvx
