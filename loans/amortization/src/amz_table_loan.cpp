/*
 * Turns the cells of the amortization screen into an AmzLoan. The terms are read first and an
 * incomplete set is refused; then the loan is filled in, and whichever of payment count and last
 * date is absent is worked out from the other. The option blocks are read only when the extended
 * variant is on, and otherwise keep their defaults. The working values are derived last, once
 * terms and options are in place.
 */
#include "amortization/amz_table_loan.h"

#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/schedule.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_option_blocks.h"
#include "amortization/skip_months.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_readers.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr bool kShown = true;  // computed values count as data

NumberCell Number(int line, ColumnId column) { return ReadNumberCell(line, column, kShown); }
DateCell Date(int line, ColumnId column) { return ReadDateCell(line, column, kShown); }

// A line without a start date, an amount or a valid frequency is skipped. An entry's index can
// therefore be lower than its screen line, which s.line keeps.
void ReadSeries(AmzOptions& o) {
  for (int line = 1; line <= kAmzSeriesLines; ++line) {
    const DateCell start = Date(line, kAmzSeriesStart);
    const NumberCell count = Number(line, kAmzSeriesCount);
    const DateCell end = Date(line, kAmzSeriesEnd);
    const NumberCell perYear = Number(line, kAmzSeriesPerYear);
    const NumberCell amount = Number(line, kAmzSeriesAmount);
    const int q = perYear.ok ? static_cast<int>(perYear.value) : 0;
    if (!start.ok || !amount.ok || !IsPaymentFrequency(q)) continue;
    AmzSeries s;
    s.line = line;
    s.start = start.date;
    s.perYear = q;
    s.amount = amount.value;
    s.amountGiven = true;
    // A count takes precedence over an end date. The start date is itself the first payment, so 12
    // monthly payments from 1 March move 11 periods, to 1 February. With neither given, the series
    // is stored with its default term.
    if (count.ok && count.value >= 1) {
      s.count = static_cast<int>(count.value);
      AddPeriods(s.start, s.end, q, s.count - 1);
      s.termGiven = ValidMonth(s.end);
    } else if (end.ok) {
      s.end = end.date;
      // An end date between two payments counts only up to the earlier one.
      s.count = CountPayments(s.start, s.end, q, SnapMode::kOnOrBefore);
      s.termGiven = s.count >= 1;
    }
    o.series[static_cast<std::size_t>(o.seriesCount++)] = s;
  }
}

void ReadBalloons(AmzOptions& o) {
  for (int line = 1; line <= LineCount(kAmzBalloonBlock); ++line) {
    const DateCell date = Date(line, kAmzBalloonDate);
    const NumberCell amount = Number(line, kAmzBalloonAmount);
    if (date.ok && amount.ok) o.balloons.push_back(AmzBalloon{line, date.date, amount.value, true});
  }
}

void ReadRateChanges(AmzOptions& o) {
  for (int line = 1; line <= LineCount(kAmzChangeBlock); ++line) {
    const DateCell date = Date(line, kAmzChangeDate);
    const NumberCell rate = Number(line, kAmzChangeRate);
    const NumberCell amount = Number(line, kAmzChangeAmount);
    // A change may set the rate, the payment or both, but a date alone changes nothing.
    if (!date.ok || (!rate.ok && !amount.ok)) continue;
    o.changes.push_back(RateChangeFromCells(line, date.date, rate, amount));
  }
}

void ReadOptions(AmzOptions& o) {
  // The readers below append, so entries left from an earlier read would be added to.
  o = AmzOptions{};
  const SkipMonths skip = ParseSkipMonths(ReadCellText(kAmzSkipBlock, 1, kAmzSkipMonths));
  if (skip.ok) o.skipMonths = skip.months;
  ReadSeries(o);
  ReadBalloons(o);
  ReadRateChanges(o);
  const DateCell interestOnly = Date(1, kAmzInterestOnly);
  if (interestOnly.ok) o.interestOnlyUntil = interestOnly.date;
  const NumberCell target = Number(1, kAmzTarget);
  if (target.ok) o.principalTarget = target.value;
}

// Tells typed values from computed ones, which the cell readers here accept alike. A cell that
// does not exist counts as empty.
CellState StoredState(ColumnId column) {
  const Cell* cell = FindCell(kAmzTermsBlock, 1, column);
  return cell == nullptr ? CellState::kEmpty : cell->state;
}

}  // namespace

// After a false result the loan may be partly filled and must not be used.
bool ReadAmzTableLoan(AmzLoan& loan) {
  loan = AmzLoan{};
  const NumberCell amount = Number(1, kAmzAmount);
  const DateCell loanDate = Date(1, kAmzLoanDate);
  const NumberCell rate = Number(1, kAmzRate);
  const DateCell first = Date(1, kAmzFirst);
  const NumberCell periods = Number(1, kAmzPeriods);
  const DateCell last = Date(1, kAmzLast);
  const NumberCell perYear = Number(1, kAmzPerYear);
  const NumberCell payment = Number(1, kAmzPayment);
  const NumberCell points = Number(1, kAmzPoints);
  // Either a count of at least 1 or a last date settles the term.
  const bool term = (periods.ok && periods.value >= 1) || last.ok;
  // Each ok flag is tested before the frequency is converted, so the conversion runs only on a
  // value that was read.
  if (!amount.ok || !loanDate.ok || !rate.ok || !first.ok || !term || !perYear.ok || !payment.ok ||
      !IsPaymentFrequency(static_cast<int>(perYear.value)))
    return false;

  loan.conv = ConventionsInForce(kAMZ);
  loan.extended = VariantOn(kAMZ);
  loan.amount = amount.value;
  loan.loanDate = loanDate.date;
  loan.rate = StoredAmzRate(1, kAmzRate, rate.value);
  loan.rateGiven = true;
  loan.first = first.date;
  loan.perYear = static_cast<int>(perYear.value);
  loan.payment = payment.value;
  // The interest of every period was rounded to cents when the payment was typed.
  loan.rounding = StoredState(kAmzPayment) == CellState::kInput;
  if (points.ok) loan.points = points.value;
  // When both are given, each is taken as it stands. With a count alone, 360 payments put the last
  // one 359 periods after the first.
  if (last.ok) {
    loan.last = last.date;
    loan.periods = periods.ok ? static_cast<int>(periods.value)
                              : CountPayments(loan.first, loan.last, loan.perYear, SnapMode::kOnOrBefore);
  } else {
    loan.periods = static_cast<int>(periods.value);
    AddPeriods(loan.first, loan.last, loan.perYear, loan.periods - 1);
  }
  // Stops a term that came out without payments, or whose last date is not a valid one.
  if (loan.periods < 1 || !ValidMonth(loan.last)) return false;
  if (loan.extended) ReadOptions(loan.options);
  DeriveAmzWorkingValues(loan);
  return true;
}

}  // namespace kvx
