/*
 * Supplies the values, keys and closing questions of the computational settings to the shared row
 * dialog, as function pointers. A typed key reaches TypeKey, which edits the record in force
 * directly and answers whether that counts as a change; ComputationalValueText turns the bytes
 * back into the three characters shown. MayEnd asks about settings that conflict before the dialog
 * closes with the record kept. After a change, the settings line is drawn again and
 * ApplyConventionChange gets the record as it was and as it is now.
 */
#include "settings_ui/computational_dialog.h"

#include <cmath>
#include <cstdio>

#include "fincore/conventions.h"
#include "fincore/frequency.h"
#include "settings_ui/value_rows_dialog.h"
#include "worksheet/cell_draw.h"
#include "worksheet/convention_change.h"
#include "windows/key_codes.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/settings_line.h"
#include "windows/text_window.h"
#include "worksheet/worksheet_flags.h"
#include "windows/yes_no.h"

namespace kvx {

namespace {

constexpr std::string_view kTitle = "Computational Settings";
constexpr std::string_view kOpeningStatus =
    "F1\xF9" "Help  \x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type a number";
constexpr std::string_view kNumberStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type a number";
constexpr std::string_view kToggleStatus =
    "\x18\x19\xF9" "Move  F10\xF9" "Done  Esc\xF9" "Cancel  Space_Bar\xF9" "Toggle";
constexpr DialogPlace kPlace{4, 15, 23};

constexpr int kCenturyRow = 1, kPerYearRow = 2, kColaRow = 3, kInterestRow = 4, kBasisRow = 5;
// The value is right-aligned in columns 39 to 41, so its two digits stand in 40 and 41.
constexpr int kCenturyFirst = 40, kCenturyLast = 41;
// These share the colaMonth byte with the months 1 to 12, so they must stay outside that range.
constexpr uint8_t kAnniversary = 99, kContinuous = 98;
constexpr uint8_t kBasis365 = 0, kBasis360 = 1, kBasis365Over360 = 2;
constexpr uint8_t kUsaRule = 1;

// Right-aligns to the three value columns: 6 becomes two blanks and a 6, and the largest byte,
// 255, just fits.
std::string Number3(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%3d", n);
  return buf;
}

// The flag byte of each toggled row (4 and 5 have words of their own).
RecordFlag ToggledField(int row) {
  // Rows 1, 2, 3 and 5 hold more than a yes or no and give null, so callers test the pointer
  // before using it.
  switch (row) {
    case 4: return &SettingsRecord::interestOnInterest;
    case 6: return &SettingsRecord::firstInterestPrepaid;
    case 7: return &SettingsRecord::interestPaid;
    case 8: return &SettingsRecord::balloonAddedOn;
    case 9: return &SettingsRecord::exactMethod;
    case 10: return &SettingsRecord::ruleOf78;
    default: return nullptr;
  }
}

std::string_view RowStatus(int row) {
  if (row == kPerYearRow || row == kColaRow) return kNumberStatus;
  if (row > kColaRow) return kToggleStatus;
  return {};
}

int EntryColumn(int row) { return row == kCenturyRow ? kCenturyFirst : kValueColumn; }

// The century row edits its two digits in place; after each key the three characters of
// the value columns are read back as the number they show.
bool CenturyKey(RowCursor& at, SettingsRecord& s, KeyCode key) {
  if (key == kKeyLeft || key == kKeyRight) {
    at.column = key == kKeyLeft ? kCenturyFirst : kCenturyLast;
    return false;
  }
  if (!PrintableKey(key)) return false;
  const char c = static_cast<char>(key.ch);
  if (c == ' ' || (c >= '0' && c <= '9')) {
    // The digits are taken from the screen, not the record. With 50 shown, typing 2 in column 40
    // gives 20 and moves to column 41; typing 5 there gives 25. The record follows after both
    // keys.
    std::string shown = ReadText(kValueColumn, kCenturyRow, 3);
    shown[static_cast<std::size_t>(at.column - kValueColumn)] = c;
    WriteText(kValueColumn, kCenturyRow, shown, Pick(kSettingsDialogLook));
    if (at.column < kCenturyLast) ++at.column;
    const ParsedNumber n = ParseNumber(shown);
    // Text that does not parse stays on the screen while the record keeps its last number.
    if (n.ok) s.centuryYear = static_cast<uint8_t>(std::lround(n.value));
  }
  return true;  // a letter writes nothing but still counts
}

bool TypeKey(RowCursor& at, SettingsRecord& s, KeyCode key) {
  if (at.row == kCenturyRow) return CenturyKey(at, s, key);
  if (!PrintableKey(key)) return false;
  const char c = static_cast<char>(key.ch);
  switch (at.row) {
    case kPerYearRow: {
      const uint8_t was = s.paymentsPerYear;
      s.paymentsPerYear = TypeFrequencyKey(s.paymentsPerYear, false, at.previousKey, c);
      // previousKey is updated after this call, so TypeFrequencyKey sees the key before this one
      // next to the new one.
      at.previousKey = c;
      // A key that leaves the number as it was does not count as a change.
      return s.paymentsPerYear != was;
    }
    case kColaRow: {
      const uint8_t was = s.colaMonth;
      s.colaMonth = ColaMonthAfterKey(s.colaMonth, c);
      return s.colaMonth != was;
    }
    // A step lands on a different basis whatever the old one was, so this is a change without
    // comparing.
    case kBasisRow: s.basis = BasisAfterStep(s.basis); return true;
    default: {
      const RecordFlag flag = ToggledField(at.row);
      if (flag == nullptr) return false;
      ToggleFlag(s.*flag);
      return true;
    }
  }
}

// The questions run in opposite senses: for the exact method with 360 days a No keeps the dialog
// open, while the compounding warnings end in "Change this?", so there a Yes keeps it open.
bool MayEnd(const SettingsRecord& s) {
  if (s.exactMethod != 0 && s.basis == kBasis360 && !AskYesNo(kExact360Question)) return false;
  if (s.interestOnInterest == kUsaRule) {
    if (IsCanadianCode(s.paymentsPerYear) && AskYesNo(CompoundingWarning("CAN"))) return false;
    if (s.paymentsPerYear == kDailyCompounding && AskYesNo(CompoundingWarning("DAY"))) return false;
  }
  return true;
}

}  // namespace

std::string ComputationalValueText(const SettingsRecord& s, int row) {
  switch (row) {
    case kCenturyRow: return Number3(s.centuryYear);
    case kPerYearRow:
      // The codes share a byte with plain counts such as 12, so they are tested before the number
      // is printed.
      if (IsCanadianCode(s.paymentsPerYear)) return "CAN";
      if ((s.paymentsPerYear & kDailyCompounding) != 0) return "DAY";
      return Number3(s.paymentsPerYear);
    case kColaRow:
      if (s.colaMonth == kContinuous) return "CNT";
      if (s.colaMonth == kAnniversary) return "ANN";
      return Number3(s.colaMonth);
    case kInterestRow: return s.interestOnInterest == kUsaRule ? "USA" : "ACT";
    case kBasisRow:
      if (s.basis == kBasis365) return "365";
      if (s.basis == kBasis365Over360) return "5/0";
      return "360";
    case 7: return s.interestPaid != 0 ? "ADV" : "ARR";
    // Turned round on purpose: the byte says that the balloon is added on, while the label asks
    // whether it includes the regular payment. Zero therefore shows YES.
    case 8: return std::string(YesNoText(s.balloonAddedOn == 0));
    default: {
      const RecordFlag flag = ToggledField(row);
      // Rows 6, 9 and 10 arrive here; a row without a flag would show NO.
      return std::string(YesNoText(flag != nullptr && s.*flag != 0));
    }
  }
}

// Months of two digits are built from single keys by looking at the month so far. 1 then 2 gives
// 12, 1 then 0 gives 10, and 1 then 1 gives 11; a further 1 goes back to 1. A 0 after another
// month changes nothing.
uint8_t ColaMonthAfterKey(uint8_t month, char key) {
  switch (key) {
    case '1': return month == 1 ? 11 : 1;
    case '2': return month == 1 ? 12 : 2;
    case '0': return month == 1 ? 10 : month;
    case 'A': case 'a': return kAnniversary;
    case 'C': case 'c': return kContinuous;
    default: return key >= '3' && key <= '9' ? static_cast<uint8_t>(key - '0') : month;
  }
}

// The cycle is 360, 365, 5/0 and back to 360; an unknown byte also goes to 360.
uint8_t BasisAfterStep(uint8_t basis) {
  switch (basis) {
    case kBasis360: return kBasis365;
    case kBasis365: return kBasis365Over360;
    default: return kBasis360;
  }
}

std::string CompoundingWarning(std::string_view code) {
  return "Warning: " + std::string(code) + " compounding incompatible w/ USA rule=NO compounding. Change this?";
}

bool ComputationalSettingsDialog() {
  ValueRowsDialog d;
  d.title = kTitle;
  d.place = kPlace;
  d.rows = ComputationalRows();
  d.openingStatus = kOpeningStatus;
  d.valueText = &ComputationalValueText;
  d.rowStatus = &RowStatus;
  d.entryColumn = &EntryColumn;
  d.typeKey = &TypeKey;
  d.mayEnd = &MayEnd;
  d.topicHelp = true;
  SettingsRecord& record = SettingsInForce();
  const ValueRowsOutcome out = RunValueRowsDialog(d, record);
  // Leaves before the worksheet is marked, since no dialog was shown.
  if (!out.opened) return false;
  // Even an unchanged dialog leaves the worksheet marked as changed.
  WorksheetFlags() = kFlagsAfterDataChange;
  if (out.changed) {
    SettingsLine(DrawnScreen());
    ApplyConventionChange(out.undo, record);
  }
  return out.changed;
}

}  // namespace kvx
