// The schedule engine of the amortization screen: it walks a loan period by period through
// every departure the option area describes (balloons, additional and skipped payments,
// rate and payment changes, interest-only periods, a principal target, months without
// payments, the US rule). It is the one source of period arithmetic: the residual of every
// solve, the term search, the rows of the tables, the present value behind the APR and the
// payoff check all walk it. A level loan without options is its special case, the closed
// schedule, whose interest is the level annuity's own (whole periods of f - 1).
#pragma once
#include <vector>
#include <array>
#include <cstddef>

#include "amortization/amz_loan.h"
#include "amortization/amz_row.h"

namespace kvx {

inline constexpr std::string_view kLastPaymentNotFoundMessage =
    "Internal error - last payment not found.  Please contact Corvanta.";

// What a walk is for (a bit set).
enum AmzRunFlag : unsigned {
  kRunResidual = 1u << 0,      // the balance left after the final date
  kRunTerm = 1u << 1,          // until the balance is paid; rate changes applied
  kRunTable = 1u << 2,         // a row a period to the sink; rate changes applied
  kRunPresentValue = 1u << 3,  // payments discounted at a trial continuous rate
  kRunToRateChange = 1u << 4,  // ends at one rate-change line's date
  kRunToPayoff = 1u << 5,      // ends at the payoff date, or where the payoff amount is reached
  kRunChanges = 1u << 6,       // the rate-change lines are applied (their unknowns solved)
};

struct AmzRun {
  unsigned flags = kRunResidual;
  int rateChange = -1;               // kRunToRateChange: the index in options.changes
  CalDate payoffDate = kEmptyDate;   // kRunToPayoff: the end of the walk
  bool payoffByAmount = false;       // kRunToPayoff: stop once the balance comes down to...
  double payoffAmount = 0;           // ... this amount (within 1.00)
  double discountRate = 0;           // kRunPresentValue: the continuous trial rate
  bool rule78 = false;               // the rule of 78 divides the payments (where it may)
  bool fold = false;                 // a balance below 1.00 goes into that payment
  const AmzRowSink* sink = nullptr;  // kRunTable
};

// The period record: where the walk stands after one period.
struct AmzPeriod {
  CalDate lastRegular = kEmptyDate;   // the last regular date reached
  CalDate end = kEmptyDate;           // the date that ends the period
  CalDate interestFrom = kEmptyDate;  // interest runs from here
  double paid = 0;                    // at the end of the period
  double interest = 0;
  double balance = 0;                 // after the payment
  double tally = 0;                   // US rule: interest owed that earns none
  int regularCount = 0;               // regular dates reached
  bool regular = false;               // the period ends at a regular date
};

// Where an additional series stands in a walk (a working copy of the series' line, made
// for each walk; there are never more than the block's two lines, so it needs no memory).
struct AmzSeriesCursor {
  CalDate due = kEmptyDate;
  bool active = false;
};

// Everything a walk needs to restart a period after a rate change.
struct AmzWalkState {
  AmzPeriod period;
  AmzRateTerms terms;  // the rate in force
  double payment = 0;  // the regular payment in force
  std::size_t nextBalloon = 0;
  std::size_t nextChange = 0;
  std::array<AmzSeriesCursor, kAmzSeriesLines> series{};
};

struct AmzRunResult {
  double balance = 0;        // after the last period walked
  bool paidOff = false;      // the balance reached 0 (term and table walks)
  CalDate lastPayment = kEmptyDate;  // the date of the payment that paid it
  double presentValue = 0;   // kRunPresentValue
  AmzPeriod last;            // the last period computed
  AmzPeriod before;          // the period record before it
  AmzWalkState state;        // where the walk stopped (at a rate change: before it)
  int rows = 0;
  bool failed = false;       // a message was shown or the numbers failed
};

// Walks the loan. With kRunChanges (implied by kRunTerm and kRunTable) every rate-change
// line passed is applied; the answers it finds (a re-amortized payment, a solved rate) are
// kept in loan.options.changes, marked solved, so a later walk reads them as given. The
// loan's own rate and payment stay as they were.
AmzRunResult RunSchedule(AmzLoan& loan, const AmzRun& run);
// The same for walks that apply no rate changes (the residual of the solves).
AmzRunResult RunSchedule(const AmzLoan& loan, const AmzRun& run);

// Where a walk starts: one period before the first payment, the whole amount owed.
AmzWalkState StartOfSchedule(const AmzLoan& loan);
// The date the walk ends at: the latest of the last payment date, the last balloon and
// the ends of the additional series; with the term unknown, a horizon past any term
// #of Pds can hold.
CalDate FinalScheduleDate(const AmzLoan& loan);

// A loan with nothing in its option blocks, walked to its last payment date as RunSchedule
// walks it (the same arithmetic, period by period), with none of the events, options and
// rate changes the engine looks for at every step: the residual the searches ask for
// thousands of times. With `rows`, each payment's date and amount are kept as well (the
// table walk the dated APR discounts). False, and nothing done, for any other loan.
struct AmzPlainRow {
  CalDate date;
  double paid = 0;
};
bool PlainFinalBalance(const AmzLoan& loan, double& balance, std::vector<AmzPlainRow>* rows = nullptr);

// One period of the engine: advances the state and gives the period computed.
AmzPeriod StepPeriod(const AmzLoan& loan, AmzWalkState& state, bool rule78);

// At rate-change line k, with the state as the walk stood before the period that passed
// its date: the new rate and payment, re-amortizing or solving what the line leaves
// open. False when a solve failed (its message shown).
bool ApplyRateChange(const AmzLoan& loan, AmzWalkState& state, AmzRateChange& change);

}  // namespace kvx
