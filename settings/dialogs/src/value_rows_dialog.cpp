/*
 * Runs a settings dialog described by a table of labelled rows plus optional callbacks. The loop
 * reads a key, lets the frame classify it as movement, ending or neither, and hands what is left
 * to typeKey, which edits the caller's record in place. Rows count from 1, so row r is d.rows[r -
 * 1], and at least one is required because row 1 is entered at once.
 */
#include "settings_ui/value_rows_dialog.h"

#include "console/console.h"
#include "worksheet/topic_help.h"
#include "windows/key_codes.h"
#include "windows/mouse_arrows.h"
#include "windows/status_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

void DrawValue(const ValueRowsDialog& d, const SettingsRecord& s, int row) {
  WriteText(kValueColumn, row, d.valueText(s, row), Pick(kSettingsDialogLook));
}

void DrawAll(const ValueRowsDialog& d, const SettingsRecord& s) {
  const uint8_t attr = Pick(kSettingsDialogLook);
  for (int row = 1; row <= static_cast<int>(d.rows.size()); ++row) {
    WriteText(1, row, d.rows[static_cast<std::size_t>(row - 1)].label, attr);
    DrawValue(d, s, row);
  }
}

void Arrive(const ValueRowsDialog& d, const SettingsDialogFrame& frame, RowCursor& at, int row) {
  at.row = row;
  // typeKey receives this cursor, so a key pressed on the row just left must not pair with the
  // first one here.
  at.previousKey = 0;
  at.column = d.entryColumn != nullptr ? d.entryColumn(row) : kValueColumn;
  frame.ShowHelp(d.rows[static_cast<std::size_t>(row - 1)].help);
  if (d.rowStatus != nullptr) {
    const std::string_view status = d.rowStatus(row);
    if (!status.empty()) ShowStatus(status);
  }
}

}  // namespace

ValueRowsOutcome RunValueRowsDialog(const ValueRowsDialog& d, SettingsRecord& record) {
  ValueRowsOutcome out;
  SettingsDialogFrame frame(record);
  if (!frame.Open(d.title, d.openingStatus, d.place)) return out;
  out.opened = true;
  const int last = static_cast<int>(d.rows.size());
  DrawAll(d, record);
  RowCursor at;
  Arrive(d, frame, at, 1);
  bool kept = true;
  for (;;) {
    GotoXY(at.column, at.row);
    KeyCode key = ReadKeyWithMouseArrows();
    if (key == kClickEnter) key = KeyCode{' ', 57};  // a click steps the value as the space bar does
    if (d.topicHelp && (key == FunctionKey(1) || key == AltLetter('H'))) {
      ShowTopicHelp(d.rows[static_cast<std::size_t>(at.row - 1)].topic);
      continue;
    }
    bool ending = false;
    switch (SettingsDialogFrame::Classify(key)) {
      // Movement wraps: with 5 rows, previous from row 1 lands on 5, and next from 5 on 1.
      case CommonKey::kPrevious: Arrive(d, frame, at, at.row == 1 ? last : at.row - 1); continue;
      case CommonKey::kNext: Arrive(d, frame, at, at.row == last ? 1 : at.row + 1); continue;
      case CommonKey::kHandled: continue;
      case CommonKey::kDone: ending = true; kept = true; break;
      case CommonKey::kEscape:
        ending = true;
        kept = ConfirmSettingsExit(frame) == ExitChoice::kKeep;
        if (!kept) DrawAll(d, record);
        break;
      case CommonKey::kNone: break;
    }
    if (ending) {
      // Leaves the loop, whereas the breaks above only leave the switch. mayEnd can refuse only an
      // exit that keeps the settings.
      if (!kept || d.mayEnd == nullptr || d.mayEnd(record)) break;
      continue;  // back on the row the cursor was on
    }
    if (d.typeKey != nullptr && d.typeKey(at, record, key)) frame.MarkChanged();
    DrawValue(d, record, at.row);
  }
  out.undo = frame.Undo();
  // An exit that does not keep the settings reports no change, even after edits.
  out.changed = kept && frame.Changed();
  frame.Close();
  return out;
}

}  // namespace kvx
