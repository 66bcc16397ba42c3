/*
 * Carries a loan's balance from one payment line to the next. ComputeLedger opens the balance and
 * calls ComputeLedgerLine for each entry in order; that first settles the scheduled dates passed
 * without payment, then the line itself. Both kinds go through Settle, which asks the method for
 * interest, principal and exempt portion and then advances the shared `previous` balance. Entries
 * must therefore come in date order.
 */
#include "arbitrary/rbt_ledger.h"

#include "fincore/calc_flags.h"
#include "fincore/day_count.h"
#include "fincore/rates.h"
#include "arbitrary/rbt_methods.h"

namespace kvx {

namespace {

// One line, real or a skipped scheduled date, from the previous one.
RbtRow Settle(const InterestMethod& method, const RbtEntry& entry, int lineNumber,
              RbtBalance& previous, const RbtSchedule& schedule, const Conventions& conventions) {
  const RbtPeriod period{previous, schedule, conventions, entry.date,
                         YearFraction(entry.date, previous.date, conventions)};
  const double accrued = method.Accrued(period);
  RbtRow row;
  row.line = lineNumber;
  row.date = entry.date;
  row.rate = entry.rate;
  row.special = entry.special;
  if (entry.paymentGiven) {
    // The accumulated value is what is rounded to cents, so the balance stays in cents.
    row.interest = RoundToCents(previous.balance + accrued) - previous.balance;
    row.payment = entry.payment;
    // From a balance of 1000 with 8.333 accrued, 1008.333 rounds to 1008.33 and the interest is
    // 8.33. A payment of 100 with a charge of 5 takes off 95, leaving 913.33.
    row.newBalance = previous.balance + row.interest - (row.payment - row.special);
  } else {
    row.interest = RoundToCents(accrued);
    row.newBalance = entry.newBalance;
    // The same rule solved for the payment: 1000 + 8.33 - 913.33 + 5 gives 100.
    row.payment = previous.balance + row.interest - row.newBalance + row.special;
  }
  // Principal comes before Exempt, because some methods work out the exempt portion from
  // row.principal.
  row.principal = method.Principal(period, row);
  row.exempt = method.Exempt(period, row);
  // Must come last: `period` refers to `previous`, so an earlier change would alter what the
  // methods read.
  previous = RbtBalance{entry.date, row.newBalance, row.exempt, entry.rate};
  return row;
}

}  // namespace

RbtBalance OpeningBalance(const RbtOrigination& o) {
  return RbtBalance{o.date, o.amount, 0, o.rate};
}

RbtRow ComputeLedgerLine(const RbtEntry& entry, int lineNumber, RbtBalance& previous,
                         const RbtOrigination& origination, const Conventions& conventions,
                         std::vector<RbtRow>* skipped) {
  const InterestMethod* method = MethodFor(origination.method);
  if (method == nullptr) return RbtRow{};
  double skippedInterest = 0;
  CalDate date;
  // Each pass moves `previous` on to the skipped date, so the search goes forward until no
  // scheduled date is left before the entry.
  while (!NumericFailed() &&
         method->SkippedDate(previous.date, entry.date, origination.schedule, date)) {
    const RbtEntry zero{date, previous.rate, true, 0, 0, 0};
    const RbtRow row = Settle(*method, zero, 0, previous, origination.schedule, conventions);
    skippedInterest += row.interest;
    if (skipped != nullptr) skipped->push_back(row);
  }
  RbtRow row = Settle(*method, entry, lineNumber, previous, origination.schedule, conventions);
  // The line shows everything since the previous payment line.
  row.interest += skippedInterest;
  // If the skipped dates accrued 20, a line with payment 100 and interest 10 goes from principal
  // 90 to 70, with interest 30. The parts still add up to the payment.
  row.principal -= skippedInterest;
  row.skippedInterest = skippedInterest;
  return row;
}

RbtLedger ComputeLedger(const RbtOrigination& origination, std::span<const RbtEntry> entries,
                        const Conventions& conventions, const RbtLineSink& onLine) {
  RbtLedger ledger;
  ledger.origination = origination;
  if (MethodFor(origination.method) == nullptr) return ledger;
  RbtBalance previous = OpeningBalance(origination);
  for (const RbtEntry& entry : entries) {
    // Skipped dates are appended to the rows during this call, before the line that follows them,
    // which keeps the rows in date order.
    const RbtRow row = ComputeLedgerLine(entry, ledger.lines + 1, previous, origination,
                                         conventions, &ledger.rows);
    // Tested before the line is stored, so a failed line is neither counted nor passed to onLine.
    if (NumericFailed()) break;
    ledger.rows.push_back(row);
    ++ledger.lines;
    if (row.special != 0) ledger.allChargesZero = false;
    if (onLine) onLine(row);
  }
  return ledger;
}

}  // namespace kvx
