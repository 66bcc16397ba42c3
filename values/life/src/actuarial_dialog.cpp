/*
 * Runs the actuarial dialog as one modal key loop over a local copy of the screen's values. The
 * form edits that copy, and a calculate key commits the current field, checks the whole set,
 * stores it in the record and settings, and then loads the tables into the run's shared actuarial
 * state. Weighting goes off on entry and on again only after a successful load, so the other ways
 * out leave it off. Esc drops whatever was typed into the fields since the last store.
 */
#include "life/actuarial_dialog.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/today.h"
#include "files/actuarial_record.h"
#include "windows/attributes.h"
#include "windows/dialog_window.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "life/actuarial_form.h"
#include "life/life_table_file.h"
#include "life/stored_actuarial.h"
#include "life/table_loading.h"

namespace kvx {

namespace {

constexpr AttrPair kDialogAttr{0x1F, 0x07};
// The inside of the window: 74 columns, 16 rows.
constexpr int kLeft = 4, kTop = 3, kRight = 77, kBottom = 18;

constexpr const char* kTitle = "To include Actuarial Data in Present Value computation:";
// The literals are split before "Calculate" and "Cancel" because C is a hex digit and would
// otherwise be read as part of the \xF9 escape.
constexpr const char* kStatus =
    " F1\xF9Help  F10\xF9" "Calculate present value  Ctrl-T\xF9Table output  Esc\xF9" "Cancel";
constexpr const char* kExplanation[] = {
    "Mark each line of Present Value screen as L, D, N, E, B, 1, or 2.",
    "    Single-person options:",
    "      \"L\" = LIVING   \"D\" = DEAD    \"N\" = NOT CONTINGENT",
    "    Options including a spouse:",
    "      \"E\" = EITHER person alive    \"B\" = BOTH persons alive",
    "      \"2\" = spouse survives person \"1\" = person survives spouse.",
};
constexpr const char* kPodSoughtText =
    "Your screen is already set up for computation of an UNKNOWN POD.";

// Positions must agree with DrawLabels: "    Date Of Birth: " fills columns 1 to 19, so its value
// starts at 20. The POD amount takes columns 21 to 32, right up to the " if before: " label at 33.
const std::vector<FormField>& Fields() {
  static const std::vector<FormField> fields = {
      {ActuarialField::kPersonBirth, 20, 8, 8}, {ActuarialField::kPersonTable, 51, 8, 8},
      {ActuarialField::kSpouseBirth, 20, 12, 8}, {ActuarialField::kSpouseTable, 51, 12, 8},
      {ActuarialField::kToday, 20, 14, 8},       {ActuarialField::kPodAmount, 21, 16, 12},
      {ActuarialField::kPodLimit, 45, 16, 8},
  };
  return fields;
}

void DrawLabels(bool spouseCodes) {
  const uint8_t a = Pick(kDialogAttr);
  for (int i = 0; i < 6; ++i) WriteText(1, 1 + i, kExplanation[i], a);
  WriteText(1, 8, "    Date Of Birth: ", a);
  WriteText(30, 8, "    Actuarial table: ", a);
  WriteText(1, 10, spouseCodes ? "Optional Spouse information needed for payments"
                               : "Optional Spouse information for payments conditioned on", a);
  WriteText(1, 11, spouseCodes ? "labeled \"E\", \"B\", \"1\", or \"2\":" : "survival of either party:", a);
  WriteText(1, 12, "       Spouse DOB: ", a);
  WriteText(30, 12, "    Actuarial table: ", a);
  WriteText(1, 14, "       \"Today\" is: ", a);
  WriteText(1, 16, "  Payable on death: ", a);
  WriteText(33, 16, " if before: ", a);
}

bool IsCalculateKey(KeyCode k) {
  return k == FunctionKey(9) || k == FunctionKey(10) || k.ch == 'C' || k.ch == 'c';
}

void Call(void (*hook)()) {
  if (hook) hook();
}

}  // namespace

// One instance for the whole run, handed out by reference so that the shell can fill it; a hook
// left null makes its key do nothing.
ActuarialDialogHooks& TheActuarialDialogHooks() {
  static ActuarialDialogHooks hooks;
  return hooks;
}

ActuarialDialogResult RunActuarialDialog(ScreenKind screen, const ActuarialDialogHost& host) {
  ActuarialState& state = TheActuarial();
  state.weighting = false;
  ActuarialRecord& record = ActuarialInputs(screen);
  ActuarialValues values = ValuesOfRecord(record, SettingsInForce());
  // Survival counts from the system date, or from the first valuation when that is later.
  if (!ValidMonth(values.today)) values.today = Today();
  // A valid stored date stands unless the first valuation is later: with 1 January 2026 stored and
  // a first valuation on 1 January 2027, survival counts from 2027.
  if (ValidMonth(host.firstValuation) && CompareDates(host.firstValuation, values.today) > 0)
    values.today = host.firstValuation;

  // The form keeps a reference to values, so each Commit changes this local copy and not yet the
  // record.
  ActuarialForm form(values, Fields());
  form.SetPodSought(host.podSought);
  if (!DialogWindow(kLeft, kTop, kRight, kBottom, Pick(kDialogAttr), kTitle, kStatus))
    return ActuarialDialogResult::kCancelled;
  DrawLabels(host.spouseCodesUsed);
  ActuarialDialogResult result = ActuarialDialogResult::kCancelled;
  const ActuarialDialogHooks& hooks = TheActuarialDialogHooks();
  for (;;) {
    form.Draw();
    KeyCode k;
    if (!DialogKey(NextKeyOrPress(), k)) continue;
    if (k == kKeyEsc) break;
    if (k == FunctionKey(1)) {
      if (hooks.help) hooks.help("Actuarial computations");
      continue;
    }
    if (k == CtrlLetter('O')) { Call(hooks.copyScreen); continue; }
    if (k == CtrlLetter('P')) { Call(hooks.printScreen); continue; }
    const bool table = k == CtrlLetter('T');
    if (table || IsCalculateKey(k)) {
      if (!form.Commit()) continue;
      // Built anew at each attempt, since the host's spouse flag can change while the user types
      // codes on the lines.
      const ActuarialNeeds needs{host.spouseCodesUsed, form.PodSought(), host.allFixed};
      const ActuarialCheck check = CheckActuarialInputs(values, needs, Today());
      if (!check.ok) {
        ShowMessage(check.message);
        form.Refresh();  // a mended date shows as it now stands
        form.Focus(check.field);
        continue;
      }
      // Stored before the load, so the entries are kept even when a table fails to load.
      StoreValues(values, record, SettingsInForce());
      ResetCalcFlags();
      state.values = values;
      state.podSought = form.PodSought();
      if (!LoadTablesWithNotice(state.tables, values, host.spouseCodesUsed, ConventionsInForce(screen))) {
        result = ActuarialDialogResult::kFailed;
        break;
      }
      state.weighting = true;
      result = table ? ActuarialDialogResult::kWeightingAndTable : ActuarialDialogResult::kWeighting;
      break;
    }
    // Must come before FieldStep, which would take Enter as a move to the next field.
    if (form.OnTableField() && k == kKeyEnter) {
      form.ChooseTable(LifeTableDirectory());
      continue;
    }
    const int step = FieldStep(k);
    const bool up = step < 0;
    if (step != 0) {
      if (!form.Commit()) continue;
      // Without a line editor, a backward step from the first field wraps to the last one.
      if (up && form.Current() == ActuarialField::kPersonBirth && host.editLines) {
        // Any key but Esc only ends the visit to the lines; it is not acted on here, and the
        // cursor is still in the first field.
        if (host.editLines(k, host.context) == kKeyEsc) break;
        continue;
      }
      form.Move(step);
      continue;
    }
    if (form.Current() == ActuarialField::kToday && (k.ch == 'T' || k.ch == 't')) {
      form.SetDate(ActuarialField::kToday, Today());
      continue;
    }
    if (form.Current() == ActuarialField::kPodAmount && form.PodSought() && host.podSought &&
        k.ch >= '0' && k.ch <= '9') {
      ShowMessage(kPodSoughtText);
      continue;
    }
    if (!form.Type(k) && HasConsole()) TheConsole().Tone(220, 100);
  }
  CloseWindow();
  return result;
}

}  // namespace kvx
