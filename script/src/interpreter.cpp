/*
 * Runs a parsed script one step at a time. RunSteps prepares the shared run state and moves pc
 * forward, and ExecuteStep picks a handler by the step's code. Handlers that jump change pc
 * through the reference. RunSteps adds one before each step, so a jump to step N leaves N - 1 in
 * pc, while leaving the number of an END or ELSE resumes after it. Variables, colours, window,
 * trace and the ended flag travel in ScriptRunState, so handlers must leave it consistent for the
 * next step.
 */
#include "script/interpreter.h"

#include <cmath>

#include "console/console.h"
#include "fincore/dates.h"
#include "fincore/schedule.h"
#include "script/expression.h"
#include "script/script_form_run.h"
#include "script/script_lexer.h"
#include "step_handlers.h"
#include "text/text_format.h"
#include "worksheet/cell_draw.h"

namespace kvx {

namespace {

// Operands are compared as plain doubles with no tolerance, so 0.1 + 0.2 does not equal 0.3 here.
// A value that is not present gets no special treatment either.
bool Compare(double a, Comparison op, double b) {
  switch (op) {
    case Comparison::kEqual: return a == b;
    case Comparison::kNotEqual: return a != b;
    case Comparison::kGreater: return a > b;
    case Comparison::kLess: return a < b;
    case Comparison::kAtLeast: return a >= b;
    case Comparison::kAtMost: return a <= b;
  }
  return false;
}

// A jump back gives the user a way out of a loop that never ends: a waiting Esc stops
// the run as it would at a WAIT_KEY (answers typed ahead are left waiting).
void WatchForEsc(ScriptRunState& run, int target, int pc) {
  // A jump forward cannot repeat anything by itself, so the keyboard is looked at just for a
  // target at or before the current step.
  if (target > pc) return;
  InputEvent e;
  // Peeking leaves the event in the queue; it is taken out only once it is known to be Esc.
  // Another key waiting in front therefore hides an Esc behind it.
  if (!TheConsole().PeekEvent(e) || e.kind != InputEvent::Kind::kKey || e.key.ch != 27) return;
  TheConsole().ReadEvent();
  run.trace.Add("User pressed <Esc>");
  run.ended = true;
}

// The first ELSE or END after `from` that belongs to `opener`, or the last step.
int BlockEnd(const ScriptRunState& run, int from, int opener, bool elseToo) {
  // Blocks are matched by the opener's step number kept in link, not by counting depth. With an IF
  // at step 3 and another at step 5 inside it, the search for 3 passes over the END linked to 5.
  for (int i = from + 1; i <= run.Last(); ++i) {
    const ScriptStep& s = run.program.Step(i);
    if (s.link == opener && (s.code == kEnd || (elseToo && s.code == kElse))) return i;
  }
  return run.Last();
}

// Callers pass the negated condition, so go means "skip the body". The step at `to` is not run
// itself: landing on a loop's END leaves the loop instead of going round again, and landing on an
// ELSE enters its part.
void Branch(ScriptRunState& run, bool go, int to, int& pc) {
  if (!go) {
    run.trace.Add("Not branching.");
    return;
  }
  pc = to;
  run.trace.Add("Branching to " + std::to_string(pc));
}

bool ConditionHolds(const ScriptRunState& run, const ScriptStep& s) {
  const double left = EvaluateExpression(s.condition.left, run.program.vars);
  const double right = EvaluateExpression(s.condition.right, run.program.vars);
  return Compare(left, s.condition.op, right);
}

void IfStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  Branch(run, !ConditionHolds(run, s), BlockEnd(run, pc, pc, true), pc);
}

// An endLine of 0 means the loop has no END, and leaving it then ends the script.
int LoopEnd(const ScriptRunState& run, int endLine) { return endLine > 0 ? endLine : run.Last(); }

void WhileStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  Branch(run, !ConditionHolds(run, s), LoopEnd(run, s.condition.endLine), pc);
}

void YesNoBlock(ScriptRunState& run, const ScriptStep& s, int& pc) {
  const int answer = YesNoStep(run, s);
  // Esc at the question ends the script by moving to the last step; the escape target is not used
  // here.
  if (answer < 0) {
    pc = run.Last();
    return;
  }
  // A nonzero small[0] turns the question round: with it set, answer 1 gives false and answer 0
  // gives true.
  const bool holds = (answer == 1) != (s.small[0] != 0);
  if (s.code == kIfYesNo) Branch(run, !holds, BlockEnd(run, pc, pc, true), pc);
  else Branch(run, !holds, LoopEnd(run, s.link), pc);
}

// The first pass takes the start text, later ones add the step text to what the variable holds
// now, so the body may change the count. From 1 to 5 by 2 the body runs with 1, 3 and 5; the
// variable is then set to 7, which is above the end, and keeps that value after the loop.
void ForStep(ScriptRunState& run, ScriptStep& s, int& pc) {
  ScriptVar* v = run.Var(s.loop.variable);
  if (v == nullptr) return;
  // A loop reached other than from its own END starts afresh.
  if (s.loop.started && run.previous != s.loop.endLine) s.loop.started = false;
  const std::string& used = s.loop.started ? s.loop.stepText : s.loop.startText;
  double value = EvaluateExpression(used, run.program.vars);
  if (s.loop.started) {
    const double now = v->IsInteger() ? v->integer : v->real;
    value = IsPresent(now) && IsPresent(value) ? now + value : kScriptEmpty;
  }
  // An integer or date variable becomes a real one, so that a step of 0.5 keeps its fraction.
  if (v->IsDate() || v->IsInteger()) v->type = ColumnType::kCurrency;
  v->real = value;
  s.loop.started = true;
  run.trace.Add(v->name + " -> \"" + used + "\" = " + TraceReal(value));
  // The end is worked out again on every pass, so the body can move it.
  const double end = EvaluateExpression(s.loop.endText, run.program.vars);
  if (!IsPresent(value) || value > end) {
    s.loop.started = false;
    pc = LoopEnd(run, s.loop.endLine);
  }
}

void EndStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  // A loop's END goes back to one before its opener, which then tests again. The END of any other
  // block changes nothing and the next step follows. Esc is checked before pc moves, because the
  // check compares the target with the present step.
  if (s.opener == kFor || s.opener == kWhile || s.opener == kWhileYesNo) {
    WatchForEsc(run, s.link, pc);
    pc = s.link - 1;
  }
  run.trace.Add("(to step " + std::to_string(pc) + ")");
}

// Coming to an ELSE in sequence means the IF part has just run, as a failed condition lands past
// it. The rest up to the END of the same opener is skipped.
void ElseStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  pc = BlockEnd(run, pc, s.link, false);
  run.trace.Add("(to step " + std::to_string(pc) + ")");
}

void GotoStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  if (s.link == 0) return;
  WatchForEsc(run, s.link, pc);
  pc = s.link - 1;
  run.trace.Add(std::to_string(pc));
}

// For an assignment the step's code is itself the variable's number. The text is tried as a date
// first; failing that, an integer variable stays an integer and any other, a date included,
// becomes a real.
void AssignStep(ScriptRunState& run, const ScriptStep& s) {
  ScriptVar* v = run.Var(s.code);
  if (v == nullptr) return;
  const std::string before = TypeLabel(v->type);
  CalDate d = v->IsDate() ? v->date : MakeDate(1900, 1, 1);
  if (EvaluateDateExpression(s.text, d, run.program.vars)) {
    v->SetDate(d);
  } else {
    const double value = EvaluateExpression(s.text, run.program.vars);
    if (v->IsInteger()) {
      v->integer = ToScriptInteger(value);
    } else {
      v->type = ColumnType::kCurrency;
      v->real = value;
    }
  }
  run.trace.Add(v->name + " type=" + before + ". -> " + s.text + " = " + TraceValue(*v));
}

// ADD_DAYS | ADD_MONTHS variable amount: the date moves; an amount not present leaves
// no date at all, never a date moved by the empty mark.
void AddStep(ScriptRunState& run, const ScriptStep& s) {
  const ScriptToken name = NextToken(s.text, 0);
  const int n = run.program.vars.FindOrCreate(name.text, {});
  ScriptVar* v = run.Var(n);
  if (v == nullptr) return;
  if (!v->IsDate()) {
    NotADate(run, *v);
    run.trace.Add(" Aborted because not a date variable.");
    return;
  }
  // One character after the name is skipped; the min keeps substr within the text when nothing
  // follows the name.
  const size_t after = std::min(s.text.size(), name.end + 1);
  const double amount = EvaluateOperand(Trim(std::string_view(s.text).substr(after)), run.program.vars);
  const CalDate old = v->date;
  // The size test is written as a negation so that a NaN also ends in the empty date, and it comes
  // before the rounding so that the casts below stay in range.
  if (!IsPresent(amount) || !ValidMonth(v->date) || !(std::fabs(amount) < 1e6)) {
    v->date = kEmptyDate;
  } else if (s.code == kAddDays) {
    AddDays(v->date, static_cast<int32_t>(std::lround(amount)));
  } else {
    CalDate moved = v->date;
    AddPeriods(v->date, moved, 12, static_cast<int>(std::lround(amount)));
    v->date = moved;
  }
  if (!ValidMonth(v->date)) v->date = kEmptyDate;
  run.trace.Add(v->name + " " + TraceDate(old) + " -> " + TraceDate(v->date));
}

// MONTHS_BTWN A B C: C = whole months from A to B, days aside.
void MonthsBetweenStep(ScriptRunState& run, const ScriptStep& s) {
  ScriptVar* a = run.Var(s.small[0]);
  ScriptVar* b = run.Var(s.small[1]);
  ScriptVar* c = run.Var(s.small[2]);
  if (a == nullptr || b == nullptr || c == nullptr) return;
  for (ScriptVar* d : {a, b})
    if (!d->IsDate()) return NotADate(run, *d);
  // From 31 January 1999 to 1 March 2000 this gives 12 + 2 = 14. The result is negative when B
  // lies before A.
  const double months = ValidMonth(a->date) && ValidMonth(b->date)
                            ? (b->date.year - a->date.year) * 12.0 + (b->date.month - a->date.month)
                            : kScriptEmpty;
  c->type = ColumnType::kCurrency;
  c->real = months;
  run.trace.Add(a->name + "=" + TraceDate(a->date) + " " + b->name + "=" + TraceDate(b->date) + " " + c->name +
                "-> " + std::to_string(RoundedOr(months, 0)));
}

}  // namespace

ScriptLooks DefaultScriptLooks(DisplayKind look) {
  switch (look) {
    case DisplayKind::kColour:
      return {{0x3F, 0x3E, 0x4F, 0x30}, {0x47, 0x4F, 0x03, 0x0F}, 0x30, 0x30, 0x3F};
    case DisplayKind::kColourAsMono:
      return {{0x07, 0x0F, 0x0F, 0x70}, {0x70, 0x70, 0x70, 0x70}, 0x0F, 0x0F, 0x07};
    case DisplayKind::kMonoAdapter:
      break;
  }
  return {{0x07, 0x0F, 0x02, 0x0C}, {0x70, 0x70, 0x70, 0x70}, 0x0F, 0x0F, 0x07};
}

void StartRun(ScriptRunState& run) {
  run.looks = DefaultScriptLooks(CurrentDisplayKind());
  run.window = WindowRect{};
  // Until the script names another place, Esc at a question or a wait ends the run.
  run.escapeTarget = run.Last();
  run.pc = 0;
  ApplyWindow(run);
}

void ExecuteStep(ScriptRunState& run, int& pc) {
  // The step's own number is kept apart because a handler may move pc; it becomes run.previous
  // below, by which a FOR knows whether it was reached from its END.
  run.pc = pc;
  ScriptStep& s = run.program.Step(pc);
  if (run.trace.On()) run.trace.Begin(pc, CommandName(s.code));
  if (s.code >= kFirstVariable) {
    if (!s.fieldLine) AssignStep(run, s);
  } else {
    switch (s.code) {
      case kReadNumber: case kReadDate: case kReadToday: ReadStep(run, s, pc); break;
      case kWaitKey: WaitKeyStep(run, pc); break;
      case kPutNumber: case kPutDate: case kPutString: PutStep(run, s); break;
      case kBlankCell: BlankStep(run, s); break;
      case kGetNumber: case kGetDate: GetStep(run, s); break;
      case kAddDays: case kAddMonths: AddStep(run, s); break;
      case kMonthsBetween: MonthsBetweenStep(run, s); break;
      case kFullScreen: RunFormStep(run, s, pc); break;
      case kMessage: run.messageLine = s.text; break;
      case kMessageColors: case kTextColors: case kColor: case kInputColors: case kOutputColor:
        ColourStep(run, s);
        break;
      case kFor: ForStep(run, s, pc); break;
      case kIf: IfStep(run, s, pc); break;
      case kWhile: WhileStep(run, s, pc); break;
      case kIfYesNo: case kWhileYesNo: YesNoBlock(run, s, pc); break;
      case kElse: ElseStep(run, s, pc); break;
      case kEnd: EndStep(run, s, pc); break;
      case kGoto: GotoStep(run, s, pc); break;
      case kEscapeTo: if (s.link != 0) run.escapeTarget = s.link - 1; break;
      case kCalc: case kKvScreen: CalcStep(run, s); break;
      case kKvClear: ClearStep(run, s); break;
      case kLifeCalc: case kLifeCalc2: LifeCalcStep(run, s); break;
      case kSettings: SettingsStep(run, s); break;
      case kRestoreSettings: RestoreSettingsStep(run); break;
      case kCls:
        run.looks.current = run.looks.text[0];
        ApplyWindow(run);
        ClearWindow();
        break;
      case kClrEol:
        SetTextAttr(run.looks.current);
        ClearToEndOfLine();
        break;
      case kWrite: WriteTextStep(run, s); break;
      case kWriteInt: case kWriteDate: case kWriteVariable: WriteVariableStep(run, s); break;
      case kCenter: CenterStep(run, s); break;
      case kCursorTo: CursorToStep(run, s); break;
      case kWindow: WindowStep(run, s); break;
      case kFrame: FrameStep(run); break;
      case kTron:
        if (run.trace.On()) run.trace.Flush();
        else if (run.trace.Open(TracePath())) run.trace.StartLine(pc);
        break;
      case kTroff:
        if (run.trace.On()) {
          run.trace.End();
          run.trace.Close();
        }
        break;
      default: break;  // no operation, labels, REPEAT_LINE, the form's sections
    }
  }
  run.trace.End();
  run.previous = run.pc;
}

void RunSteps(ScriptRunState& run) {
  SetScriptRunning(true);
  StartRun(run);
  int pc = 0;
  while (pc < run.Last() && !run.ErrorsFound() && !run.ended) {
    // A budget of 0 stops the run and a negative one sets no limit. Steps that a form runs inside
    // its sections are not counted, since they do not pass through this loop.
    if (run.budget == 0) break;
    if (run.budget > 0) --run.budget;
    ++pc;
    ExecuteStep(run, pc);
    if (pc < 0) pc = run.Last();
  }
  run.trace.Close();
  SetScriptRunning(false);
}

}  // namespace kvx
