// The steps that work the worksheets, the settings and the life tables: a screen's own
// calculation run on its cells, a worksheet cleared, computational settings changed and
// put back, a life expectancy date.
#include "amortization/apr_disclosure.h"
#include "console/console.h"
#include "fincore/dates.h"
#include "fincore/calc_flags.h"
#include "life/life_contingency.h"
#include "life/life_expectancy.h"
#include "life/life_table_file.h"
#include "fincore/reporter.h"
#include "script/interpreter.h"
#include "script/script_lexer.h"
#include "settings/settings_words.h"
#include "settings/text_check.h"
#include "step_handlers.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/cell_draw.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/single_results.h"
#include "worksheet/variant_switch.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

// Row 25, the window, the attribute and the cursor, as a calculation may change them.
class ScreenKeep {
 public:
  // The destructor undoes these saves, so every way out of the scope holding this object puts the
  // screen state back.
  ScreenKeep()
      : row25_(TheConsole().Buffer().Save(25, 1, 25, kScreenCols)),
        window_(CurrentWindow()), attr_(TextAttr()), x_(WhereX()), y_(WhereY()) {}
  ~ScreenKeep() {
    TheConsole().Buffer().Restore(row25_);
    SetTextWindow(window_);
    SetTextAttr(attr_);
    GotoXY(x_, y_);
  }

 private:
  SavedRegion row25_;
  WindowRect window_;
  uint8_t attr_;
  int x_, y_;
};

// KV_SCREEN shows the worksheet it calculated, cells and all, until a key.
void ShowWorksheet(ScreenKind screen) {
  // The window is closed at the end only if it was opened here, so a failed open does not close
  // somebody else's window.
  const bool saved = OpenWindow(0, 0, 0, 0);
  const ScreenKind drawn = DrawnScreen();
  // The running mark is off while the worksheet is painted and the key awaited, then on again. The
  // drawn screen is remembered in the same way, so the run goes on with the one it had.
  SetScriptRunning(false);
  SetDrawnScreen(screen);
  PaintScreen(screen, VariantOn(screen));
  for (BlockId b = FirstBlock(screen); b <= LastBlock(screen); ++b)
    if (BlockInfo(b).present) RedrawBlock(b);
  TheConsole().Flush();
  CurrentReporter().Message(kReturnToScriptText);
  SetDrawnScreen(drawn);
  SetScriptRunning(true);
  if (saved) CloseWindow();
}

// Gives the screen's code, with " X" added when small[1] is set, the same number that picks the
// variant in the steps below.
std::string ScreenTrace(const ScriptStep& s) {
  return std::string(ScreenCode(static_cast<ScreenKind>(s.small[0]))) + (s.small[1] != 0 ? " X" : "");
}

}  // namespace

// Runs one screen's command: small[0] is the screen, small[1] the variant and small[2] the
// command. The inner scope ends before the trace line is added, so the console is already restored
// by then.
void CalcStep(ScriptRunState& run, const ScriptStep& s) {
  const auto screen = static_cast<ScreenKind>(s.small[0]);
  {
    ScreenKeep keep;
    // The variant comes first, so the calculation works on the cells the step names. The flags are
    // then reset, and the assignment after that leaves the calculation request as the only flag
    // set.
    SwitchVariant(screen, s.small[1] != 0);
    ResetCalcFlags();
    WorksheetFlags() = kFlagCalcRequested;
    if (screen == kAMZ && s.small[2] == kScreenCompareApr) {
      // The disclosure's figures with no dialog and no window; its APR is the one result.
      ScriptedAprDisclosure();
      // Must follow the disclosure run above, whose APR it stores where GetStep can fetch it as a
      // single result.
      SetSingleResult(kDisclosureAprResult, ScriptedDisclosureApr());
    } else {
      SendScreenCommand(screen, s.small[2]);
    }
    // Stays inside the scope of `keep`, so whatever the display changes is put back too.
    if (s.code == kKvScreen) ShowWorksheet(screen);
  }
  run.trace.Add(ScreenTrace(s));
}

// Switches to the named variant before clearing, so the clear falls on that one and not on
// whichever was in use.
void ClearStep(ScriptRunState& run, const ScriptStep& s) {
  const auto screen = static_cast<ScreenKind>(s.small[0]);
  SwitchVariant(screen, s.small[1] != 0);
  ResetCalcFlags();
  ClearScreenData(screen);
  ClearFlagsOnScreenClear(screen);
  run.trace.Add(" " + ScreenTrace(s));
}

void SettingsStep(ScriptRunState& run, const ScriptStep& s) {
  (void)run;
  // Changes the record in force directly; RestoreSettingsStep is what takes its ten fields back to
  // their values at the start of the run.
  ParseSettingsWords(s.text, SettingsInForce());
}

// Copies field by field, so a setting not listed here keeps its present value. A setting that
// scripts may change and that must be undone has to be added to this list.
void RestoreSettingsStep(ScriptRunState& run) {
  SettingsRecord& now = SettingsInForce();
  const SettingsRecord& was = run.settingsAtStart;
  now.colaMonth = was.colaMonth;
  now.centuryYear = was.centuryYear;
  now.paymentsPerYear = was.paymentsPerYear;
  now.interestOnInterest = was.interestOnInterest;
  now.basis = was.basis;
  now.firstInterestPrepaid = was.firstInterestPrepaid;
  now.interestPaid = was.interestPaid;
  now.balloonAddedOn = was.balloonAddedOn;
  now.exactMethod = was.exactMethod;
  now.ruleOf78 = was.ruleOf78;
}

// LIFE_CALC result "table" birth as-of | LIFE_CALC_2 result "t1" birth1 "t2" birth2 as-of
void LifeCalcStep(ScriptRunState& run, const ScriptStep& s) {
  const bool two = s.code == kLifeCalc2;
  std::vector<std::string> words;
  for (ScriptToken t = NextToken(s.text, 0); !t.text.empty(); t = NextToken(s.text, t.end)) words.push_back(t.text);
  // Pads missing words with empty strings and drops extra ones, so the fixed indexes below always
  // exist.
  words.resize(two ? 6 : 4);
  // The result must already be a variable, as Find creates none. The pointer stays good while
  // dateVar creates others, because the table is a fixed array.
  ScriptVar* result = run.Var(run.program.vars.Find(VariableName(words[0])));
  if (result == nullptr) return;
  // Null means the word names no variable, or one that is not a date; the second case is reported
  // through NotADate.
  auto dateVar = [&](const std::string& word) -> ScriptVar* {
    ScriptVar* v = run.Var(run.program.vars.FindOrCreate(word, {}));
    if (v != nullptr && !v->IsDate()) {
      NotADate(run, *v);
      return nullptr;
    }
    return v;
  };
  // Every date is looked up before any is tested, so one run of the step reports each variable of
  // the wrong type.
  ScriptVar* birth = dateVar(words[2]);
  ScriptVar* spouseBirth = two ? dateVar(words[4]) : nullptr;
  ScriptVar* asOf = dateVar(words[two ? 5 : 3]);
  if (birth == nullptr || asOf == nullptr || (two && spouseBirth == nullptr)) return;
  ActuarialValues in;
  // The dates are copied before the result is emptied below, so the result may be the same
  // variable as a birth or as-of date.
  in.personBirth = birth->date;
  in.today = asOf->date;
  in.personTable = Unquoted(words[1]);
  if (two) {
    in.spouseBirth = spouseBirth->date;
    in.spouseTable = Unquoted(words[3]);
  }
  // Emptied before the checks, so a bad name, a bad date or a failed load leaves an empty date and
  // not an earlier answer.
  result->SetDate(kEmptyDate);
  const bool names = CheckBareName(in.personTable, 8) == TextCheck::kOk &&
                     (!two || CheckBareName(in.spouseTable, 8) == TextCheck::kOk);
  if (!names || !ValidMonth(in.personBirth) || !ValidMonth(in.today) || (two && !ValidMonth(in.spouseBirth))) return;
  // Reset on both sides of the calculation, so it neither meets flags from an earlier step nor
  // leaves its own to the next.
  ResetCalcFlags();
  LifeContingency lc;
  if (LoadContingency(lc, in, two, ConventionsInForce(kPVL), LifeTableDirectory()))
    result->SetDate(LifeExpectancyDate(lc));
  ResetCalcFlags();
  run.trace.Add(result->name + " -> " + TraceDate(result->date));
}

}  // namespace kvx
