#include "amortization/amz_calc.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/reporter.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "amortization/amz_balloon_adjust.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_option_answers.h"
#include "amortization/amz_option_blocks.h"
#include "amortization/amz_payoff_line.h"
#include "amortization/amz_solve.h"
#include "worksheet/block_scroll.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_at_cursor.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_readers.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/navigation.h"
#include "worksheet/rate_columns.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_line.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// The loan line and the payoff line: one line each.
constexpr int kLine = 1;

AmzHooks g_hooks;

CellState StoredState(BlockId block, ColumnId column) {
  const Cell* cell = FindCell(block, kLine, column);
  return cell == nullptr ? CellState::kEmpty : cell->state;
}

// A computed answer into its cell. Nothing that is not a number ever reaches the screen.
bool WriteAnswer(ColumnId column, double value) {
  if (!std::isfinite(value)) {
    ReportCalcError(kInconsistencyMessage);
    return false;
  }
  return WriteNumber(kLine, column, CellState::kComputed, value);
}

// The first payment a line gets when none is given. Monthly-family lines pay on the 1st:
// one period after the loan month, or two when the loan is dated after the 1st (a loan of
// 15 March, monthly, first pays on 1 May). Weekly and biweekly lines would land on or
// before the loan date that way late in a month, so they pay one period after it.
CalDate DefaultFirstPayment(const CalDate& loanDate, int perYear) {
  CalDate d = loanDate;
  if (perYear == 26 || perYear == 52) {
    StepDate(d, perYear, d.day, false);
    return d;
  }
  d.day = 1;
  StepDate(d, perYear, 1, false);
  if (loanDate.day > 1) StepDate(d, perYear, 1, false);
  return d;
}

void ReadTerm(AmzPrepared& p, const DateCell& first) {
  AmzLoan& loan = p.loan;
  const NumberCell n = ReadNumberCell(kLine, kAmzPeriods);
  const DateCell last = ReadDateCell(kLine, kAmzLast);
  if (first.ok && n.ok && p.perYearGiven) {
    loan.periods = static_cast<int>(n.value);
    AddPeriods(first.date, loan.last, loan.perYear, loan.periods - 1);
    if (ValidMonth(loan.last)) {
      WriteDate(kLine, kAmzLast, CellState::kComputed, loan.last);
    } else {
      ReportTimeTooLong();
      return;
    }
    p.termGiven = true;
  } else if (last.ok && first.ok && p.perYearGiven) {
    CalDate snapped = last.date;
    const int count = CountPayments(first.date, snapped, loan.perYear, SnapMode::kOnOrBefore);
    if (count < 0 || !ValidMonth(snapped)) {
      // Emptied first: once the message is shown no cell is written.
      WriteNumber(kLine, kAmzPeriods, CellState::kEmpty, 0);
      ReportCalcError(kLastBeforeFirstMessage);
      CellError(kLine, kAmzLast);
      return;
    }
    loan.periods = count;
    loan.last = snapped;
    WriteNumber(kLine, kAmzPeriods, CellState::kComputed, count);
    p.termGiven = true;
  }
}

}  // namespace

AmzHooks& TheAmzHooks() { return g_hooks; }

// The reader gives the rate as the cell shows it; a value in the store is taken as it is
// rather than converted back and forth.
double StoredAmzRate(int line, ColumnId column, double shown) {
  const BlockId block = BlockOfColumn(column);
  const Cell* cell = FindCell(block, line, column);
  if (cell != nullptr && EntryOnCell(block, line, column) == nullptr && cell->state != CellState::kEmpty)
    return cell->number;
  return EnteredRate(line, column, shown);
}

bool PrepareAmortizationLine(AmzPrepared& p) {
  ResetCalcFlags();
  p = AmzPrepared{};
  AmzLoan& loan = p.loan;
  loan.extended = VariantOn(kAMZ);

  const NumberCell perYear = ReadNumberCell(kLine, kAmzPerYear);
  p.perYearGiven = perYear.ok && IsPaymentFrequency(static_cast<int>(perYear.value));
  if (p.perYearGiven) loan.perYear = static_cast<int>(perYear.value);
  const DateCell loanDate = ReadDateCell(kLine, kAmzLoanDate);
  p.loanDateGiven = loanDate.ok;
  loan.loanDate = loanDate.date;

  DateCell first = ReadDateCell(kLine, kAmzFirst);
  if (!first.ok && !CalcStopped() && loanDate.ok && p.perYearGiven &&
      StoredState(kAmzTermsBlock, kAmzLoanDate) == CellState::kInput) {
    first.date = DefaultFirstPayment(loanDate.date, loan.perYear);
    first.ok = ValidMonth(first.date) && WriteDate(kLine, kAmzFirst, CellState::kDefault, first.date);
  }
  p.firstGiven = first.ok;
  p.firstTyped = first.ok && StoredState(kAmzTermsBlock, kAmzFirst) == CellState::kInput;
  loan.first = first.date;
  if (CalcStopped()) return false;

  ReadTerm(p, first);
  if (CalcStopped()) return false;

  const NumberCell payment = ReadNumberCell(kLine, kAmzPayment);
  p.paymentGiven = payment.ok;
  if (payment.ok) loan.payment = payment.value;
  if (loan.extended && !PrepareOptions(p)) return false;

  if (p.perYearGiven && (loan.perYear == 26 || loan.perYear == 52) &&
      SettingsInForce().basis == static_cast<uint8_t>(DayBasis::k360)) {
    CurrentReporter().Message(kBasisChangeMessage);
    SettingsInForce().basis = static_cast<uint8_t>(DayBasis::k365);
    SettingsLine(kAMZ);
  }
  loan.conv = ConventionsInForce(kAMZ);

  const NumberCell amount = ReadNumberCell(kLine, kAmzAmount);
  p.amountGiven = amount.ok;
  if (amount.ok) loan.amount = amount.value;
  const NumberCell rate = ReadNumberCell(kLine, kAmzRate);
  p.rateGiven = loan.rateGiven = rate.ok;
  if (rate.ok) loan.rate = StoredAmzRate(kLine, kAmzRate, rate.value);
  loan.rounding = StoredState(kAmzTermsBlock, kAmzPayment) == CellState::kInput;
  const NumberCell points = ReadNumberCell(kLine, kAmzPoints);
  p.pointsTyped = points.ok && StoredState(kAmzTermsBlock, kAmzPoints) == CellState::kInput;
  if (points.ok) loan.points = points.value;
  if (CalcStopped()) return false;

  if (p.firstGiven && p.loanDateGiven && p.perYearGiven) DeriveAmzWorkingValues(loan);
  return !CalcStopped();
}

namespace {

// kOption: the one unknown lies in the option blocks (a rate-change rate is found while
// the rate changes are applied).
enum class Unknown { kNone, kAmount, kRate, kPayment, kTerm, kOption, kTooMany };

Unknown FindUnknown(const AmzPrepared& p) {
  if (!p.perYearGiven || !p.loanDateGiven || !p.firstGiven) return Unknown::kTooMany;
  int missing = 0;
  Unknown which = Unknown::kNone;
  const auto note = [&](bool given, Unknown u) {
    if (!given) ++missing, which = u;
  };
  note(p.amountGiven, Unknown::kAmount);
  note(p.rateGiven, Unknown::kRate);
  note(p.paymentGiven, Unknown::kPayment);
  note(p.termGiven, Unknown::kTerm);
  if (p.loan.extended) {
    const AmzOptionUnknowns& u = p.optionUnknowns;
    if (u.incomplete) return Unknown::kTooMany;
    missing += u.count;
    // A rate change's rate is found while the rate changes are applied.
    const bool changeRateOnly = u.count == 1 && u.changeRate >= 0;
    if (u.count > 0 && !changeRateOnly) which = Unknown::kOption;
  }
  return missing > 1 ? Unknown::kTooMany : which;
}

// The checks of the option blocks against the loan line.
bool ValidateOptions(const AmzPrepared& p) {
  const AmzLoan& loan = p.loan;
  const AmzOptions& o = loan.options;
  for (int k = 0; k < o.seriesCount; ++k) {
    if (CompareDates(loan.loanDate, o.series[static_cast<size_t>(k)].start) >= 0) {
      ReportCalcError(kDatesOutOfOrderMessage);
      return false;
    }
  }
  const CalDate& interestOnly = o.interestOnlyUntil;
  const bool hasInterestOnly = ValidMonth(interestOnly);
  if (hasInterestOnly && !o.balloons.empty() && CompareDates(o.balloons.front().date, interestOnly) < 0) {
    ReportCalcError(kBalloonBeforePrincipalMessage);
    return false;
  }
  if (hasInterestOnly && CompareDates(interestOnly, loan.first) < 0) {
    ReportCalcError(kInterestOnlyBeforeFirstMessage);
    return false;
  }
  if (loan.conv.interestInAdvance && !o.changes.empty()) {
    ReportCalcError(kAdvanceRateChangeMessage);
    return false;
  }
  if (p.termGiven && hasInterestOnly && !(interestOnly == loan.first)) {
    CalDate last = loan.last;
    const int count = CountPayments(interestOnly, last, loan.perYear, SnapMode::kOnOrBefore);
    if (count < 1) {
      ReportCalcError(kPrincipalTooLateMessage);
      return false;
    }
    if (o.HasTarget() && o.principalTarget > loan.amount / count) {
      ReportCalcError(kTargetTooHighMessage);
      return false;
    }
  }
  return true;
}

bool Validate(const AmzPrepared& p) {
  const AmzLoan& loan = p.loan;
  if (p.termGiven && CompareDates(loan.first, loan.last) >= 0) {
    ReportCalcError(kTwoPaymentsMessage);
    CellError(kLine, kAmzPeriods);
    return false;
  }
  if (CompareDates(loan.loanDate, loan.first) > 0) {
    ReportCalcError(kDatesOutOfOrderMessage);
    return false;
  }
  return !p.loan.extended || ValidateOptions(p);
}

// The end and count the term search gave the series that had none.
bool WriteSeriesEnds(const AmzLoan& loan) {
  for (int k = 0; k < loan.options.seriesCount; ++k) {
    const AmzSeries& s = loan.options.series[static_cast<size_t>(k)];
    if (!s.endSolved) continue;
    if (!WriteNumber(s.line, kAmzSeriesCount, CellState::kComputed, s.count) ||
        !WriteDate(s.line, kAmzSeriesEnd, CellState::kComputed, s.end))
      return false;
  }
  return true;
}

// The rate-change lines in date order: each re-amortizes the payment or solves what it
// leaves open, and its answers go into its cells.
bool ProcessRateChanges(AmzLoan& loan) {
  if (!loan.extended || loan.options.changes.empty()) return true;
  const AmzRunResult r = RunSchedule(loan, AmzRun{kRunChanges});
  for (const AmzRateChange& c : loan.options.changes) {
    if (c.rateSolved && !WriteNumber(c.line, kAmzChangeRate, CellState::kComputed, c.rate)) return false;
    if (c.paymentSolved && !WriteNumber(c.line, kAmzChangeAmount, CellState::kComputed, c.payment))
      return false;
  }
  return !r.failed && !CalcStopped();
}

bool Solve(AmzPrepared& p, Unknown unknown) {
  AmzLoan& loan = p.loan;
  switch (unknown) {
    case Unknown::kPayment: return SolvePayment(loan) && WriteAnswer(kAmzPayment, loan.payment);
    case Unknown::kRate: return SolveRate(loan) && WriteAnswer(kAmzRate, loan.rate);
    case Unknown::kAmount:
      if (loan.extended && loan.options.HasTarget()) {
        ReportCalcError(kAmountWithTargetMessage);
        return false;
      }
      return SolveAmount(loan) && WriteAnswer(kAmzAmount, loan.amount);
    case Unknown::kTerm:
      if (!SolveTerm(loan)) return false;
      return WriteAnswer(kAmzPeriods, loan.periods) &&
             WriteDate(kLine, kAmzLast, CellState::kComputed, loan.last) && WriteSeriesEnds(loan);
    case Unknown::kOption: return SolveOptionUnknown(p);
    case Unknown::kNone: return true;
    case Unknown::kTooMany: return false;
  }
  return false;
}

// What the calculate key would have found had the screen held enough: the first of the
// loan's four terms left blank, in the order the screen solves them most often.
std::string_view SoughtTerm(const AmzPrepared& p) {
  if (!p.paymentGiven) return "payment";
  if (!p.rateGiven) return "rate";
  if (!p.amountGiven) return "amount";
  if (!p.termGiven) return "term";
  return "payment";
}

// Validation and solve after the preparation. False when the calculation did not run to
// its end (missing data or a reported failure). Too little data is said for the calculate
// key, the table and the disclosure; Enter passes over it quietly, since the line may still
// be filled in, and so do the merges and scripts that recalculate a worksheet.
bool SolveLine(AmzPrepared& p, int code) {
  const Unknown unknown = FindUnknown(p);
  if (unknown == Unknown::kTooMany) {
    if (code == kScreenTable) ReportInsufficient("table");
    if (code == kScreenCompareApr) ReportInsufficient("APR");
    if (code == kScreenCalculate && CalculateKeyPressed()) ReportInsufficient(SoughtTerm(p));
    return false;
  }
  if (!Validate(p)) return false;
  AmzLoan& loan = p.loan;
  if (loan.extended || loan.conv.exactMethod || loan.conv.basis != DayBasis::k360) ShowPatience();
  if (!Solve(p, unknown) || CalcStopped()) return false;
  if (!AdjustTerminatingBalloon(p) || CalcStopped()) return false;
  if (!ProcessRateChanges(loan)) return false;
  if (p.pointsTyped) {
    const AprResult apr = ComputeAPR(loan);
    // A nearly converged APR is still shown, beside the failure message.
    if (apr.usable) WriteAnswer(kAmzApr, apr.apr);
    if (!apr.converged) {
      ReportCalcError(kAprFailedMessage);
      return false;
    }
  }
  if (PayoffLineHoldsData()) AnswerPayoffLine(loan);
  return !CalcStopped();
}

// Enough on the screen for a table of what it shows, computed values included.
bool ScreenHoldsLoan() {
  const bool dates = ReadDateCell(kLine, kAmzLoanDate, true).ok && ReadDateCell(kLine, kAmzFirst, true).ok;
  const bool term = ReadNumberCell(kLine, kAmzPeriods, true).ok || ReadDateCell(kLine, kAmzLast, true).ok;
  return dates && term && ReadNumberCell(kLine, kAmzAmount, true).ok &&
         ReadNumberCell(kLine, kAmzRate, true).ok && ReadNumberCell(kLine, kAmzPayment, true).ok &&
         ReadNumberCell(kLine, kAmzPerYear, true).ok;
}

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

// Enter moves on to the next cell, as Tab would; the key loop owns the cursor and carries
// the move out.
void MoveCursorOnEnter() {
  const CellPlace at = CellAtCursor(kAMZ);
  if (at.block == 0) return;
  const NavPlace next = NextColumn(kAMZ, NavPlace{at.block, at.column, at.row});
  const int line = next.block == at.block
                       ? at.line
                       : next.row - BlockInfo(next.block).topRow + ScrollOffset(next.block);
  CurrentReporter().MoveCursor(next.column, line);
}

}  // namespace

void CalculateAmortization(int code) {
  const bool requested = TestWorksheetFlag(kFlagCalcRequested);
  if (code == kScreenTable && !requested) {
    ResetCalcFlags();
    if (!ScreenHoldsLoan()) return ReportInsufficient("table");
    return Call(g_hooks.table);
  }
  const bool solve = code != kScreenLineDone || requested;
  if (solve) StartCalculation(kAMZ);
  AmzPrepared p;
  const bool prepared = PrepareAmortizationLine(p);
  if (code == kScreenLineDone) MoveCursorOnEnter();
  if (!prepared || !solve) {
    FinishCalculation(kAMZ);
    return;
  }
  const bool done = SolveLine(p, code);
  FinishCalculation(kAMZ);
  if (CalcStopped()) return;
  ClearWorksheetFlag(kFlagCalcRequested);
  if (!done) return;
  if (code == kScreenTable) Call(g_hooks.table);
  if (code == kScreenCompareApr) Call(g_hooks.disclosure);
}

}  // namespace kvx
