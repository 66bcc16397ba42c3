/*
 * Moves the loan between the worksheet's cells and the ledger computation. CheckLedger opens the
 * calculation, fills blank rates, checks the date order and gathers the origination and the
 * leading run of complete payment lines. CalculateLedger passes those to ComputeLedger, writes
 * each payment line's row back as it arrives, and closes the calculation. LedgerTableCommand runs
 * the same calculation first, then gives the result to the table through a hook that must have
 * been filled beforehand.
 */
#include "arbitrary/rbt_calc.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/safe_math.h"
#include "arbitrary/rbt_methods.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

NumberRead Payment(int line, ColumnId c) { return ReadNumber(kRbtLedgerBlock, line, c); }
NumberRead Origination(ColumnId c) { return ReadNumber(kRbtOriginationBlock, 1, c); }

// A ledger date must be a real day: the open end of a series is none.
bool DateGiven(const DateRead& d) { return IsGiven(d.state) && ValidMonth(d.date) && !IsOpenDate(d.date); }
DateRead LineDate(int line) { return ReadDate(kRbtLedgerBlock, line, kRbtDate); }

// A new line takes the rate in force before it; the first line the origination's.
void FillRateDefaults() {
  NumberRead before = Origination(kRbtLoanRate);
  const int count = LineCount(kRbtLedgerBlock);
  for (int line = 1; line <= count; ++line) {
    const NumberRead rate = Payment(line, kRbtRate);
    const bool inUse = IsGiven(LineDate(line).state) || IsGiven(Payment(line, kRbtPayment).state) ||
                       IsGiven(Payment(line, kRbtNewBalance).state);
    if (rate.state == CellState::kEmpty && inUse && before.state != CellState::kEmpty) {
      WriteNumber(line, kRbtRate, CellState::kDefault, before.value);
      // Read back from the cell, so the next line inherits the rate as stored.
      before.value = Payment(line, kRbtRate).value;
      continue;
    }
    before = rate;
  }
}

// Fills `o` even when it returns false, so the caller must test the result before computing. The
// schedule is read and required only for the methods that have one, and its payments per year must
// then be an accepted frequency.
bool ReadOrigination(RbtOrigination& o) {
  const NumberRead amount = Origination(kRbtAmount);
  const DateRead date = ReadDate(kRbtOriginationBlock, 1, kRbtLoanDate);
  const NumberRead rate = Origination(kRbtLoanRate);
  o.amount = amount.value;
  o.date = date.date;
  o.rate = rate.value;
  o.method = ReadChoice(kRbtOriginationBlock, 1, kRbtMethod);
  bool complete = IsGiven(amount.state) && DateGiven(date) && rate.state != CellState::kEmpty &&
                  MethodFor(o.method) != nullptr;
  if (MethodHasSchedule(o.method)) {
    const NumberRead perYear = Origination(kRbtPerYear);
    const DateRead first = ReadDate(kRbtOriginationBlock, 1, kRbtFirstScheduled);
    o.schedule.perYear = static_cast<int>(perYear.value);
    o.schedule.first = first.date;
    complete = complete && DateGiven(first) && IsGiven(perYear.state) &&
               IsPaymentFrequency(o.schedule.perYear);
  }
  return complete;
}

// A payment line, when it is complete.
bool ReadEntry(int line, RbtEntry& e) {
  const DateRead date = LineDate(line);
  const NumberRead rate = Payment(line, kRbtRate);
  const NumberRead payment = Payment(line, kRbtPayment);
  const NumberRead balance = Payment(line, kRbtNewBalance);
  const NumberRead special = Payment(line, kRbtSpecial);
  e.date = date.date;
  e.rate = rate.value;
  e.paymentGiven = IsGiven(payment.state);
  e.payment = payment.value;
  e.newBalance = balance.value;
  // A charge counts only when the user typed it: the hidden default is no charge.
  e.special = special.state == CellState::kInput ? special.value : 0;
  // Either the payment or the new balance is enough. When both are given the payment wins, and
  // ComputeLedger finds the balance anew.
  return DateGiven(date) && rate.state != CellState::kEmpty &&
         (e.paymentGiven || IsGiven(balance.state));
}

bool Put(int line, ColumnId c, double v) {
  // An infinite or undefined result never reaches a cell. It is reported only if nothing has
  // stopped the calculation yet, so one failure gives one message.
  if (!std::isfinite(v)) {
    if (!CalcStopped()) ReportNumericFailure(kInconsistencyMessage);
    return false;
  }
  return WriteNumber(line, c, CellState::kComputed, v);
}

void WriteRow(const RbtRow& row, bool paymentGiven, bool showsExempt) {
  // Only the side the user left open is written: the balance when the payment was given, otherwise
  // the payment.
  Put(row.line, paymentGiven ? kRbtNewBalance : kRbtPayment, paymentGiven ? row.newBalance : row.payment);
  Put(row.line, kRbtInterest, row.interest);
  Put(row.line, kRbtPrincipal, row.principal);
  if (showsExempt) Put(row.line, kRbtExempt, row.exempt);
}

}  // namespace

std::string LedgerOrderMessage(int previousLine, int line) {
  return "Your dates are out of order, lines " + std::to_string(previousLine) + " and " +
         std::to_string(line) + ".";
}

RbtCheck CheckLedger() {
  StartCalculation(kRBT);
  // Must come before the lines are read, because ReadEntry refuses a line whose rate is empty.
  FillRateDefaults();
  RbtCheck check;
  check.originationComplete = ReadOrigination(check.origination);

  const DateRead loanDate = ReadDate(kRbtOriginationBlock, 1, kRbtLoanDate);
  const DateRead firstDate = LineDate(1);
  if (DateGiven(loanDate) && DateGiven(firstDate) && CompareDates(firstDate.date, loanDate.date) < 0) {
    ReportCalcError(kFirstBeforeLoanMessage);
    CellError(kRbtLedgerBlock, 1, kRbtDate);
    return check;
  }

  const int count = LineCount(kRbtLedgerBlock);
  for (int line = 1; line <= count; ++line) {
    const DateRead date = LineDate(line);
    if (line > 1 && DateGiven(date) && CompareDates(date.date, check.entries.back().date) < 0) {
      ReportCalcError(LedgerOrderMessage(line - 1, line));
      CellError(kRbtLedgerBlock, line, kRbtDate);
      return check;
    }
    RbtEntry entry;
    // The ledger ends here: each line needs the balance of the one above, so lines below a gap are
    // not read.
    if (!ReadEntry(line, entry)) break;
    check.entries.push_back(entry);
  }
  return check;
}

RbtLedger CalculateLedger() {
  const RbtCheck check = CheckLedger();
  RbtLedger ledger;
  if (!CalcStopped() && check.originationComplete && !check.entries.empty()) {
    const bool showsExempt = MethodShowsExempt(check.origination.method);
    ledger = ComputeLedger(check.origination, check.entries, ConventionsInForce(kRBT),
                           [&](const RbtRow& row) {
                             WriteRow(row, check.entries[static_cast<size_t>(row.line) - 1].paymentGiven,
                                      showsExempt);
                           });
  }
  // Reached on every path, so the StartCalculation made in CheckLedger is matched even after an
  // error.
  FinishCalculation(kRBT);
  return ledger;
}

RbtHooks& TheRbtHooks() {
  static RbtHooks hooks;
  return hooks;
}

void LedgerTableCommand() {
  const RbtLedger ledger = CalculateLedger();
  // A calculation that stopped has shown its one message already.
  if (CalcStopped()) return;
  if (ledger.lines < 2) {
    ReportCalcError(kLedgerNotCompleteMessage);
    return;
  }
  if (TheRbtHooks().table != nullptr) TheRbtHooks().table(ledger);
}

}  // namespace kvx
