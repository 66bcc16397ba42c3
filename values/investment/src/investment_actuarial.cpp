/*
 * Splits the calculation around the dialog. The sheet is prepared and its unknowns counted first,
 * because that decides what the dialog is told, and the tables the dialog leaves in the shared
 * actuarial state then go to the ordinary investment solve. The result keeps shown at false on
 * each early exit, which tells the caller to draw nothing.
 */
#include "investment/investment_actuarial.h"

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "life/actuarial_dialog.h"
#include "investment/investment_calc.h"
#include "investment/investment_problem.h"
#include "life/life_code_lines.h"
#include "life/life_contingency.h"
#include "present_value/present_value_messages.h"
#include "worksheet/calc_frame.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

bool SpouseCodesUsed(const InvSheet& sheet) {
  for (const InvLine& l : sheet.lines)
    if (NeedsSpouse(l.life)) return true;
  return false;
}

// The weighting lasts as long as the one calculation.
struct WeightingOff {
  ~WeightingOff() { TheActuarial().weighting = false; }
};

}  // namespace

InvPodResult CalculateInvestmentActuarial() {
  InvPodResult out;
  InvSheet sheet;
  if (!PrepareInvestment(sheet)) return out;
  const InvCounts counts = CountInvestment(sheet);
  const bool rateGiven = sheet.rates.interest.Given();
  bool podSought = false;
  if (counts.unknowns == 0 && rateGiven) {
    if (CurrentReporter().Question(kInvOnlyPod) == YesNo::kEsc) return out;
    podSought = true;
  } else if (sheet.lines.empty() || counts.unknowns + !rateGiven > 1) {
    ReportCalcError(kPvActuarialInsufficient);
    return out;
  }

  ActuarialDialogHost host;
  host.spouseCodesUsed = SpouseCodesUsed(sheet);
  host.podSought = podSought;
  host.allFixed = counts.unknowns == 0 && rateGiven;
  // This translation serves only to find the valuation date and is then dropped;
  // SolveInvestmentSheet builds the problem that is solved, after the default rates are written.
  host.firstValuation = TranslateInvestment(sheet, ConventionsInForce(kINV)).problem.valuations[0].asOf.date;
  ActuarialDialogResult result = ActuarialDialogResult::kCancelled;
  {
    LifeCodeLines lines(kINV);
    lines.Attach(host);
    result = RunActuarialDialog(kINV, host);
  }
  // From here on each return, a cancelled dialog included, switches the weighting off.
  WeightingOff off;
  if (result != ActuarialDialogResult::kWeighting && result != ActuarialDialogResult::kWeightingAndTable) return out;

  ActuarialState& state = TheActuarial();
  // What the dialog left in the state replaces the guess made from the counts.
  podSought = state.podSought;
  const double pod = state.values.podAmount;
  // The POD is one more flow: paid out when positive, paid in otherwise.
  InvCounts flows = counts;
  // With deposits alone and a POD amount of 10000, withdrawals goes from 0 to 1, so money flows
  // both ways and a missing rate can be solved.
  if (pod > 0 || podSought) ++flows.withdrawals;
  else if (pod < 0) ++flows.deposits;
  // For a sought POD kNothing is a proper choice, as the solve still values the payments;
  // otherwise it means there is nothing to solve.
  const InvSolve what = podSought ? InvSolve::kNothing : DecideInvestment(flows, rateGiven);
  if (what == InvSolve::kNothing && !podSought) {
    ReportCalcError(kPvActuarialInsufficient);
    return out;
  }
  InvAnswer answer;
  const InvActuarial weighted{&state.tables, podSought ? 0 : pod, state.values.podLimit, podSought};
  SolveInvestmentSheet(sheet, what, weighted, answer);
  FinishCalculation(kINV);
  if (CalcStopped()) return out;
  out.shown = true;
  out.amount = answer.podAmount;
  out.sought = answer.podSolved;
  return out;
}

}  // namespace kvx
