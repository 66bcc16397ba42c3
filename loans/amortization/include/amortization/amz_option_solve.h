// The unknowns that lie in the option blocks instead of on the loan line: the amount of one
// balloon, the amount or the end of one additional periodic series. Each is found over the
// schedule engine, sets its value in the loan's option records (marked given, so that every
// later walk of the calculation pays it) and reports a failure through the calculation-error
// channel, answering false with the stop flag set.
#pragma once
#include <cstddef>
#include <string_view>

#include "amortization/amz_loan.h"

namespace kvx {

inline constexpr std::string_view kNegativeDurationMessage =
    "Principal is more than covered by fixed payments - duration is \"negative\".";
inline constexpr std::string_view kDurationRateTooSmallMessage =
    "Rate too small to determine duration of extra payments.";
// Asked before a series end is solved while a stated balloon includes the regular payment.
inline constexpr std::string_view kSeriesEndSettingQuestion =
    "Must set \"Balloon includes regular payment\" to \"NO\".  OK? ";

// The present value at T0 of the regular payments, from the first to the last payment date
// (n times the payment at a zero rate).
double RegularPaymentsValue(const AmzLoan& loan);

// What balloon k must be when it falls on the final date of the schedule: with its own
// amount at 0, the amount paid in the last period plus the balance left, less what the
// regular payment (and a series ending that day) pay beside it when the regular payment is
// added to a balloon. The walk applies the rate-change lines as they stand.
double TerminatingBalloonAmount(const AmzLoan& loan, std::size_t k);

// Balloon k's amount: on the final date the terminating amount, otherwise the amount that
// leaves no balance. Rounded to cents when the payment was typed.
bool SolveBalloon(AmzLoan& loan, std::size_t k);
// Series k's amount (its term given): the amount that leaves no balance.
bool SolveSeriesAmount(AmzLoan& loan, std::size_t k);
// Series k's end and count (its amount given), in closed form on the series' own schedule;
// the loan line stays as it is. The series is taken as paid on top of the regular payments:
// the caller makes sure the balloon setting says so.
bool SolveSeriesEnd(AmzLoan& loan, std::size_t k);

}  // namespace kvx
