/*
 * Takes one calculation from the worksheet and back: cells are read into a sheet, streams are
 * checked, the sheet is translated and solved, and changed values are written to their cells. The
 * worksheet is the authority between steps, so once cells have been rewritten the sheet is read
 * again instead of being patched. PrepareInvestment has to come first because it starts the
 * calculation; after it succeeds, the caller ends with FinishCalculation.
 */
#include "investment/investment_calc.h"

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/reporter.h"
#include "fincore/schedule.h"
#include "fincore/today.h"
#include "investment/investment_enter.h"
#include "investment/investment_problem.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_error.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// A stream's From before its Through, and its Through on its schedule.
void ScheduleStream(const InvLine& l) {
  // A missing date may be the value sought, so such a stream is left for the solve.
  if (!l.from.Given() || !l.through.Given() || l.perYear <= 0) return;
  // Equal dates are refused as well as reversed ones.
  if (CompareDates(l.from.date, l.through.date) >= 0) return void(ReportCalcError(kInvOutOfOrder));
  CalDate through = l.through.date;
  // Called for the date it leaves in `through`, not for the count: monthly payments from 15
  // January through 20 April end on 15 April.
  CountPayments(l.from.date, through, l.perYear, SnapMode::kOnOrBefore);
  // A Through already on the schedule is not written, so its cell keeps the state it had.
  if (!(through == l.through.date)) WriteDate(l.line, l.Column(kInvThrough), CellState::kDefault, through);
}

void WriteAnswers(const InvAnswer& a) {
  if (a.rate.changed) WriteNumber(1, kInvInterest, CellState::kComputed, a.rate.value);
  const InvLine& l = a.line;
  // Block 0 is an InvLine that was never filled in: no payment line has an answer to write.
  if (l.block == 0) return;
  if (a.pointAtAmount) return CellError(l.block, l.line, l.Column(l.periodic ? kInvStreamAmount : kInvAmount));
  if (l.date.changed) WriteDate(l.line, l.Column(kInvDate), l.date.state, l.date.date);
  if (l.from.changed) WriteDate(l.line, l.Column(kInvFrom), l.from.state, l.from.date);
  if (l.through.changed) WriteDate(l.line, l.Column(kInvThrough), l.through.state, l.through.date);
  if (l.amount.changed)
    WriteNumber(l.line, l.Column(l.periodic ? kInvStreamAmount : kInvAmount), l.amount.state, l.amount.value);
}

}  // namespace

bool PrepareInvestment(InvSheet& sheet) {
  StartCalculation(kINV);
  sheet = ReadInvestmentSheet();
  for (const InvLine& l : sheet.lines) {
    // Catches dates out of order in the stream before this one; the test after the loop does the
    // same for the last stream.
    if (CalcStopped()) return false;
    if (!l.periodic) continue;
    // A stream without a frequency has no payments to count: the cell is the report.
    if (!IsPaymentFrequency(l.perYear)) {
      CellError(l.block, l.line, l.Column(kInvPerYear));
      return false;
    }
    ScheduleStream(l);
  }
  if (CalcStopped()) return false;
  // Picks up the Through dates that ScheduleStream may have moved in the cells.
  sheet = ReadInvestmentSheet();
  return true;
}

bool SolveInvestmentSheet(InvSheet& sheet, InvSolve what, const InvActuarial& actuarial, InvAnswer& answer) {
  if (!sheet.rates.inflation.Given()) WriteNumber(1, kInvInflation, CellState::kDefault, 0);
  if (!sheet.rates.constantDate.Given()) WriteDate(1, kInvConstantDate, CellState::kDefault, Today());
  if (CalcStopped()) return false;
  // The defaults went to the cells only; without this reading the translation would miss the
  // constant-dollars date.
  sheet = ReadInvestmentSheet();
  InvProblem problem = TranslateInvestment(sheet, ConventionsInForce(kINV), actuarial.life, actuarial.podAmount,
                                           actuarial.podLimit, actuarial.podSought);
  const bool ok = SolveInvestment(problem, sheet, what, answer);
  // A given amount of 0 can fail the solve and still has to be written, as WriteAnswers then marks
  // that cell.
  if (ok || answer.pointAtAmount) WriteAnswers(answer);
  return ok && !CalcStopped();
}

bool CalculateInvestment(bool enter, const InvCursor& at) {
  InvSheet sheet;
  if (!PrepareInvestment(sheet)) return false;
  if (enter && at.column != 0) {
    const InvCursorMove to = InvestmentEnterMove(at.column, at.line);
    // The cursor moves before anything is solved, so Enter goes on even when there is nothing to
    // solve, but not when the preparation stopped.
    CurrentReporter().MoveCursor(to.column, to.line);
  }
  const InvCounts counts = CountInvestment(sheet);
  const bool rateGiven = sheet.rates.interest.Given();
  const InvSolve what = DecideInvestment(counts, rateGiven);
  if (what != InvSolve::kNothing) {
    InvAnswer answer;
    // The return value can be ignored: FinishCalculation has to run either way, and CalcStopped
    // gives the outcome at the end.
    SolveInvestmentSheet(sheet, what, InvActuarial{}, answer);
  }
  FinishCalculation(kINV);
  // The calculate key that finds nothing to solve on a worksheet holding data says what it
  // would have found: the rate, or with the rate given an amount. Enter passes over it.
  const bool holdsData = counts.deposits + counts.withdrawals > 0 || rateGiven;
  if (!enter && CalculateKeyPressed() && what == InvSolve::kNothing && !CalcStopped() && holdsData) {
    ReportInsufficient(rateGiven ? "amount" : "rate");
  }
  return !CalcStopped();
}

}  // namespace kvx
