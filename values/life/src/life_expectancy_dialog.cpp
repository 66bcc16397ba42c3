/*
 * Runs the window that computes a life expectancy date and can hand it on for insertion. The
 * values are copied from the screen's record and edited through ActuarialForm. A compute key
 * commits the current field, checks the values, loads the tables and writes the values back to the
 * record. The loop goes on until Esc or a successful insert, and the last result is returned.
 */
#include "life/life_expectancy_dialog.h"

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/date_text.h"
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
#include "life/actuarial_dialog.h"
#include "life/actuarial_form.h"
#include "life/life_expectancy.h"
#include "life/life_table_file.h"
#include "life/stored_actuarial.h"
#include "life/table_loading.h"

namespace kvx {

namespace {

constexpr AttrPair kDialogAttr{0x1F, 0x07};
constexpr AttrPair kResultAttr{0x70, 0x70};
constexpr int kLeft = 10, kTop = 9, kRight = 69, kBottom = 15;
constexpr int kResultX = 37, kResultY = 7;

constexpr const char* kTitle = "Compute a Life Expectancy Date";
// The blank between "Insert" and "date" is the non-breaking one, so that a click on the
// status line takes "F10" with its whole label.
constexpr const char* kStatus = "  F1\xF9Help   F10\xF9Insert\xFF" "date   Esc\xF9" "Cancel";

// Enter, Tab and the arrows walk the fields in this order. The amount and its limit date are not
// listed, so they cannot be reached here.
const std::vector<FormField>& Fields() {
  static const std::vector<FormField> fields = {
      {ActuarialField::kPersonBirth, 20, 1, 8}, {ActuarialField::kPersonTable, 51, 1, 8},
      {ActuarialField::kSpouseBirth, 20, 3, 8}, {ActuarialField::kSpouseTable, 51, 3, 8},
      {ActuarialField::kToday, 20, 5, 8},
  };
  return fields;
}

void DrawLabels() {
  const uint8_t a = Pick(kDialogAttr);
  WriteText(1, 1, "    Date Of Birth: ", a);
  WriteText(30, 1, "    Actuarial table: ", a);
  WriteText(1, 3, "       Spouse DOB: ", a);
  WriteText(30, 3, "    Actuarial table: ", a);
  WriteText(1, 5, "       \"Today\" is: ", a);
  WriteText(1, kResultY, "              Life expectancy date: ", a);
}

// Checks the values, loads the tables and gives the date; month 168 after a message.
CalDate Compute(ActuarialValues& values, ScreenKind screen) {
  // A spouse takes part only if a birth date is filled in; leaving it blank asks for a single
  // life.
  const bool spouse = ValidMonth(values.spouseBirth);
  const ActuarialCheck check = CheckActuarialInputs(values, ActuarialNeeds{spouse, false, true}, Today());
  if (!check.ok) {
    ShowMessage(check.message);
    return kEmptyDate;
  }
  ResetCalcFlags();
  LifeContingency lc;
  if (!LoadTablesWithNotice(lc, values, spouse, ConventionsInForce(screen))) return kEmptyDate;
  const CalDate date = LifeExpectancyDate(lc);
  return ValidMonth(date) ? date : kEmptyDate;
}

}  // namespace

CalDate RunLifeExpectancyDialog(ScreenKind screen) {
  ActuarialRecord& record = ActuarialInputs(screen);
  ActuarialValues values = ValuesOfRecord(record, SettingsInForce());
  // A record without a valid "today" starts from the system date.
  if (!ValidMonth(values.today)) values.today = Today();
  ActuarialForm form(values, Fields());
  CalDate result = kEmptyDate;
  if (!DialogWindow(kLeft, kTop, kRight, kBottom, Pick(kDialogAttr), kTitle, kStatus)) return result;
  DrawLabels();
  const ActuarialDialogHooks& hooks = TheActuarialDialogHooks();
  for (;;) {
    // The eight blanks wipe an earlier result after a computation that failed.
    WriteText(kResultX, kResultY, ValidMonth(result) ? DateText(result, DateSeparator()) : std::string(8, ' '),
              Pick(kResultAttr));
    form.Draw();
    KeyCode k;
    if (!DialogKey(NextKeyOrPress(), k)) continue;
    if (k == kKeyEsc) break;
    if (k == FunctionKey(1)) {
      if (hooks.help) hooks.help("Life expectancy");
      continue;
    }
    const bool insert = k == FunctionKey(10);
    // Tested before Type, which is possible because no field accepts the letter C as text.
    if (insert || k.ch == 'C' || k.ch == 'c' || k == FunctionKey(9)) {
      if (!form.Commit()) continue;
      result = Compute(values, screen);
      // The check may have moved a birth date back a century, for example from 2045 to 1945, and
      // the field must show the date actually used.
      form.Refresh();
      // Runs even if the computation failed, so the entries are kept. Edits made after the last
      // compute are lost on Esc.
      StoreValues(values, record, SettingsInForce());
      // Without a valid date F10 keeps the window open, so the user can correct the values.
      if (insert && ValidMonth(result)) {
        if (hooks.insertDate) hooks.insertDate(result);
        break;
      }
      continue;
    }
    // Must come before FieldStep, which would read Enter as a move; Tab still leaves a table
    // field.
    if (form.OnTableField() && k == kKeyEnter) {
      form.ChooseTable(LifeTableDirectory());
      continue;
    }
    const int step = FieldStep(k);
    if (step != 0) {
      // A refused entry keeps the cursor in its field.
      if (form.Commit()) form.Move(step);
      continue;
    }
    if (form.Current() == ActuarialField::kToday && (k.ch == 'T' || k.ch == 't')) {
      form.SetDate(ActuarialField::kToday, Today());
      continue;
    }
    if (!form.Type(k) && HasConsole()) TheConsole().Tone(220, 100);
  }
  // Both ways out of the loop pass here, and the early return above comes only when the window did
  // not open.
  CloseWindow();
  return result;
}

}  // namespace kvx
