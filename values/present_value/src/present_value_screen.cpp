/*
 * Runs a calculation on the present value screen, from the lines as entered to the results shown.
 * Command and CalculatePresentValueScreen both end in Calculate, which prepares the lines once for
 * codes and questions, may run the actuarial dialog, then reads the lines afresh, solves, writes
 * back and shows a table or results. The weighting flag in TheActuarial() is shared with the
 * dialog and is off at the start and end of a run. Paint, Enter and Command are handed over by
 * RegisterPresentValueScreen.
 */
#include "present_value/present_value_screen.h"

#include <string>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "files/actuarial_record.h"
#include "life/actuarial_dialog.h"
#include "life/life_code_lines.h"
#include "life/life_contingency.h"
#include "present_value/present_value_cells.h"
#include "present_value/present_value_enter.h"
#include "present_value/present_value_messages.h"
#include "present_value/present_value_solve.h"
#include "life/stored_actuarial.h"
#include "windows/attributes.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_error.h"
#include "worksheet/cell_store.h"
#include "windows/key_codes.h"
#include "worksheet/line_ops.h"
#include "windows/message_line.h"
#include "text/number_format.h"
#include "worksheet/rate_label.h"
#include "worksheet/cell_at_cursor.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

constexpr const char* kActuarialPrompt = "Any key to return (<Ctrl-O>\xF9Output, <Ctrl-T>\xF9Table)...";

// One slot shared by the setter and MakeTable; it stays null, and MakeTable then makes nothing,
// until a maker is set.
PvTableMaker& TableMaker() {
  static PvTableMaker maker = nullptr;
  return maker;
}

void Paint(bool variant) {
  // The rate table lines are swapped only when the variant really changes, so repainting the same
  // variant leaves them where they are.
  if (VariantOn(kPVL) != variant) {
    SetVariant(kPVL, variant);
    SwapRateTableLines();
  }
  if (variant) {
    // The frame's fixed lines are made first, so that the rate list is seeded under them.
    EnsureFixedLines(kPVL);
    SeedRateList();
  }
  PaintWorksheetScreen(kPVL, variant);
  if (HasConsole()) {
    RateKindLabel(kPVL);
    TheConsole().Flush();
  }
}

void Enter() { SetDrawnScreen(kPVL); }


void MoveCursorOnEnter() {
  const CellPlace at = CellAtCursor(kPVL);
  if (at.block == 0) return;
  // The rule reads the line codes, so Calculate stores them before it comes here.
  const PvCursorMove to = PresentValueEnterMove(at.block, at.column, at.line);
  CurrentReporter().MoveCursor(to.column, to.line);
}

// The cell a calculation pointed at blinks, and the cursor goes there.
void ShowPointedCell(const PvOutcome& o) {
  if (o.pointAt.block != 0) {
    TheCalcFlags().stop = false;
    CellError(o.pointAt.block, o.pointAt.line, o.pointAt.column);
  }
}

bool AnyDetermined(const PvProblem& p) {
  for (const PvSingle& s : p.singles)
    if (PaymentDetermined(s.code)) return true;
  for (const PvStream& s : p.streams)
    if (PaymentDetermined(s.code)) return true;
  return false;
}

// Something typed that a calculation could have worked on.
bool HoldsData(const PvProblem& p) {
  for (const PvSingle& s : p.singles)
    if (s.date.Known() || s.amount.Known() || s.value.Known()) return true;
  // One stream line is enough whatever it holds, while of the valuation lines only the first is
  // looked at.
  if (!p.streams.empty()) return true;
  if (p.valuations.empty()) return false;
  const PvValuation& v = p.valuations[0];
  return v.asOf.Known() || v.rate.Known() || v.value.Known();
}

bool FirstLineComplete(const PvProblem& p) {
  if (p.valuations.empty()) return false;
  const PvValuation& v = p.valuations[0];
  // With variable rates the rate comes from the rate list, so the line is complete without one.
  return v.asOf.Known() && v.value.Known() && (p.variableRate || v.rate.Known());
}

bool SpouseCodesUsed(const PvProblem& p) {
  // A single payment line with code 0 is empty, so a life code left on it does not count.
  for (const PvSingle& s : p.singles)
    if (s.code != 0 && NeedsSpouse(s.life)) return true;
  for (const PvStream& s : p.streams)
    if (NeedsSpouse(s.life)) return true;
  return false;
}

// The warnings of a fully determined screen: a valuation line whose value is given and
// follows from the payments anyway. Esc ends the calculation.
bool ConfirmDetermined(const PvProblem& p, const PvOutcome& o, bool actuarial, bool& podSought) {
  // Only fixed rates with every payment determined raise questions; otherwise a given value still
  // has something to determine.
  if (p.variableRate || !o.allDetermined) return true;
  for (const PvValuation& v : p.valuations) {
    if (v.code <= kPvTwoUnknowns) continue;
    if (actuarial && v.line == 1) {
      if (CurrentReporter().Question(kPvAllFilled) == YesNo::kEsc) return false;
      podSought = true;
      continue;
    }
    if (CurrentReporter().Question(PvAlreadyDeterminedMessage(v.line)) == YesNo::kEsc) return false;
  }
  return true;
}

// The "On death" line under the last single payment while the actuarial results show.
void DrawPodLine(const PvProblem& p, const PvOutcome& o) {
  if (!HasConsole() || p.podAmount == 0) return;
  const BlockRecord b = BlockInfo(kPvSingleBlock);
  // With topRow 5, three lines and an offset of 0 this is row 9; scrolled by 4 it is row 5, which
  // the test below rejects as outside the block.
  const int row = b.topRow + LineCount(kPvSingleBlock) + 1 - ScrollOffset(kPvSingleBlock);
  if (row <= b.topRow || row > b.bottomRow) return;
  const bool colour = ColorDisplay();
  const bool commas = SettingsInForce().commas != 0;
  CellBuffer& s = TheConsole().Buffer();
  const ColumnRecord date = ColumnInfo(kPvDate), amount = ColumnInfo(kPvAmount), value = ColumnInfo(kPvValue);
  s.PutText(row, date.left, "On death", kWorksheetLook.Pick(colour));
  const AttrPair amountLook = o.podSolved ? kComputedLook : kInputLook;
  s.PutText(row, amount.left, FormatCurrency(p.podAmount, amount.width, commas), amountLook.Pick(colour));
  s.PutText(row, value.left, FormatCurrency(o.podValue, value.width, commas), kComputedLook.Pick(colour));
  TheConsole().Flush();
}

void MakeTable(const PvProblem& p, const PvOutcome& o) {
  if (!FirstLineComplete(p)) return ReportInsufficient("table");
  if (TableMaker() != nullptr) TableMaker()(p, o);
}

void ShowActuarialResults(const PvProblem& p, const PvOutcome& o) {
  DrawPodLine(p, o);
  // The letters the result was weighed by stay beside their lines while it is read.
  const LifeCodeLines letters(kPVL);
  for (;;) {
    const KeyCode k = ShowMessageWithTools(kActuarialPrompt, false);
    // Ctrl-T makes the table and asks again; any other key ends the display.
    if (!(k == CtrlLetter('T'))) return;
    MakeTable(p, o);
  }
}

// Every payment line an actuarial calculation weighs, and the POD amount it values.
ActuarialDialogResult RunDialog(const PvProblem& p, const PvOutcome& o, bool podSought) {
  ActuarialDialogHost host;
  host.spouseCodesUsed = SpouseCodesUsed(p);
  host.podSought = podSought;
  host.allFixed = o.allDetermined && !p.valuations.empty() && p.valuations[0].value.Given();
  if (!p.valuations.empty()) host.firstValuation = p.valuations[0].asOf.date;
  LifeCodeLines lines(kPVL);
  lines.Attach(host);
  return RunActuarialDialog(kPVL, host);
}

bool Calculate(int code) {
  const bool actuarial = code == kScreenActuarial;
  const bool table = code == kScreenTable;
  ActuarialState& act = TheActuarial();
  act.weighting = false;  // every calculation starts unweighted; only the dialog turns it on
  ResetCalcFlags();

  // A first preparation on the lines as they stand gives the codes for the Enter rule and
  // the warnings of a fully determined screen.
  TidyPresentValueLines();
  PvProblem first = ReadPresentValueLines();
  PvOutcome outcome;
  PreparePresentValue(first, outcome);
  StorePresentValueCodes(first);
  if (code == kScreenLineDone) {
    MoveCursorOnEnter();
    // Without a request the run ends here: the codes are stored, but the values worked out in
    // first are dropped and a pointed cell is not shown.
    if (!TestWorksheetFlag(kFlagCalcRequested)) return true;
  }
  if (CalcStopped()) {
    ShowPointedCell(outcome);
    return false;
  }
  bool podSought = false;
  if (!ConfirmDetermined(first, outcome, actuarial, podSought)) return false;

  bool tableWanted = table;
  if (actuarial) {
    const ActuarialDialogResult r = RunDialog(first, outcome, podSought);
    if (r == ActuarialDialogResult::kCancelled || r == ActuarialDialogResult::kFailed) {
      act.weighting = false;
      RedisplayScreen(kPVL);
      return false;
    }
    tableWanted = r == ActuarialDialogResult::kWeightingAndTable;
    podSought = podSought || act.podSought;
  }

  StartCalculation(kPVL);
  // The lines are read again because first already holds computed values and was classified
  // without life weighting.
  TidyPresentValueLines();
  PvProblem p = ReadPresentValueLines();
  p.mode = actuarial ? PvMode::kActuarial : (table ? PvMode::kTable : PvMode::kPlain);
  if (act.weighting) {
    // p only points at the tables, which belong to the shared actuarial state and must stay in
    // place until the last use of p.
    p.life = &act.tables;
    p.podAmount = act.values.podAmount;
    p.podLimit = act.values.podLimit;
    p.podSought = podSought;
  }
  PreparePresentValue(p, outcome);
  bool ok = !CalcStopped();
  // No determined line and no line with two unknowns leaves no payment to solve. Only an actuarial
  // run with a complete first line can go on, to value the POD amount alone, and it asks first.
  if (ok && !AnyDetermined(p) && outcome.twoUnknownsBlock == 0) {
    if (table) {
      ReportInsufficient("table");
    } else if (actuarial) {
      // A lone single line with code 0 is an empty one and does not count as a payment.
      const bool anyLines = !p.singles.empty() && (p.singles.size() > 1 || p.singles[0].code != 0);
      if (anyLines || !p.streams.empty() || !FirstLineComplete(p)) ReportCalcError(kPvActuarialInsufficient);
      else if (CurrentReporter().Question(kPvOnlyPod) != YesNo::kEsc) ok = SolvePresentValue(p, outcome);
    }
    ok = false;
  } else if (ok) {
    ok = SolvePresentValue(p, outcome);
  }
  // Lines and codes are written even when solving failed, so whatever was found before the stop
  // reaches the worksheet.
  WritePresentValueLines(p);
  StorePresentValueCodes(p);
  ShowPointedCell(outcome);
  const bool stopped = CalcStopped();
  FinishCalculation(kPVL);
  // The calculate key that found nothing on a worksheet holding data says so; Enter passes
  // over a line still being filled in.
  if (!stopped && code == kScreenCalculate && CalculateKeyPressed() && HoldsData(p) &&
      !ScreenHoldsComputed(kPVL)) {
    ReportInsufficient("present value");
    return false;
  }
  if (!stopped && act.weighting) {
    act.podValue = outcome.podValue;
    if (outcome.podSolved) {
      // A POD amount that was solved for replaces the one from the dialog and is stored with the
      // other values.
      act.values.podAmount = p.podAmount;
      StoreValues(act.values, ActuarialInputs(kPVL), SettingsInForce());
    }
  }
  if (!stopped && actuarial && act.weighting) {
    if (tableWanted) MakeTable(p, outcome);
    ShowActuarialResults(p, outcome);
  } else if (!stopped && tableWanted) {
    MakeTable(p, outcome);
  }
  // The return above needs kScreenCalculate, for which the dialog does not run, so weighting is
  // off on that path too.
  act.weighting = false;
  return ok && !stopped;
}

void Command(int code) { Calculate(code); }

}  // namespace

void SetPresentValueTableMaker(PvTableMaker maker) { TableMaker() = maker; }

bool CalculatePresentValueScreen(int code) { return Calculate(code); }

void RegisterPresentValueScreen() {
  RegisterScreenEntry(kPVL, ScreenEntry{&Paint, &Enter, nullptr, &Command});
}

}  // namespace kvx
