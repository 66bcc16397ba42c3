/*
 * Supplies five display settings to the shared row dialog. The first row steps through three modes
 * and the other four switch a byte between YES and NO. TypeKey changes the record and
 * DisplayValueText reads it back for the screen; both find the byte of rows 2 to 5 through Flag,
 * so they agree on which row means which setting.
 */
#include "settings_ui/display_dialog.h"

#include "settings_ui/value_rows_dialog.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr std::string_view kTitle = "Display Settings";
constexpr std::string_view kStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Space_Bar\xF9" "Toggle";
constexpr DialogPlace kPlace{4, 10, 19};
constexpr uint8_t kModes = 3;  // DEF, COL, B&W

// The help box runs from row 12, two under the divider, to row 18, above the border on row 19, so
// seven lines fit.
constexpr std::string_view kColourHelp[] = {
    "Can your monitor display color?",
    "  If you have a black-and-white monitor",
    "and the contrast is very low, making the",
    "display difficult to read, changing to",
    "B&W mode will improve readability.",
    "  DEF means the program will decide.",
};
constexpr std::string_view kHeaderHelp[] = {
    "If you create a separate text header",
    "for each data screen that you print out,",
    "select YES.  A copy of the current header",
    "file will be saved automatically every",
    "time you save a data screen, under a name",
    "derived from your chosen file name.",
};
constexpr std::string_view kCommasHelp[] = {
    "Do you want commas to appear in printed",
    "  numbers, on screen and in print?",
};
constexpr std::string_view kBypassHelp[] = {
    "\"NO\" means that each time you start the",
    "program, the main menu and copyright",
    "notice will appear.  \"YES\" will bypass",
    "this screen and take you directly to the",
    "screen you used last time the program was",
    "run.",
};
constexpr std::string_view kZeroHelp[] = {
    "\"YES\" means that missed loan payments and",
    "skipped payments will appear in table",
    "output as \"zero\" payments.  \"NO\" means",
    "that these lines will not appear at all.",
};

// Row 1 holds one of three modes and has no flag, so it gives null here and both callers treat it
// apart.
RecordFlag Flag(int row) {
  switch (row) {
    case 2: return &SettingsRecord::saveHeaderWithScreen;
    case 3: return &SettingsRecord::commas;
    case 4: return &SettingsRecord::bypassStartScreen;
    case 5: return &SettingsRecord::includeZeroPayments;
    default: return nullptr;
  }
}

bool TypeKey(RowCursor& at, SettingsRecord& s, KeyCode key) {
  // Printable keys other than the space bar step or toggle as well, though the status line names
  // just that one.
  if (!PrintableKey(key)) return false;
  if (at.row == 1) {
    // DEF (0) goes to COL (1), then B&W (2), then back to DEF. The remainder also brings a stray
    // byte into range: 7 becomes 8 % 3 = 2.
    s.displayMode = static_cast<uint8_t>((s.displayMode + 1) % kModes);
    return true;
  }
  const RecordFlag flag = Flag(at.row);
  if (flag == nullptr) return false;
  ToggleFlag(s.*flag);
  return true;
}

}  // namespace

// The order must match the row numbers in Flag and the mode test for row 1.
const std::array<SettingsRow, kDisplayRows>& DisplayRows() {
  static const std::array<SettingsRow, kDisplayRows> rows = {{
      {"Color Screen or Black & White", "", kColourHelp},
      {"Save HEADER with each data screen", "", kHeaderHelp},
      {"Commas in numerical output", "", kCommasHelp},
      {"Bypass main menu & copyright", "", kBypassHelp},
      {"Include zero payments in tables", "", kZeroHelp},
  }};
  return rows;
}

std::string DisplayValueText(const SettingsRecord& s, int row) {
  // A byte other than 1 or 2 shows as DEF.
  if (row == 1) return s.displayMode == 1 ? "COL" : s.displayMode == 2 ? "B&W" : "DEF";
  const RecordFlag flag = Flag(row);
  return std::string(YesNoText(flag != nullptr && s.*flag != 0));
}

bool DisplaySettingsDialog() {
  ValueRowsDialog d;
  d.title = kTitle;
  d.place = kPlace;
  d.rows = DisplayRows();
  d.openingStatus = kStatus;
  d.valueText = &DisplayValueText;
  d.typeKey = &TypeKey;
  // No closing check is supplied, and unlike the computational dialog this one leaves the
  // worksheet flags alone.
  return RunValueRowsDialog(d, SettingsInForce()).changed;
}

}  // namespace kvx
