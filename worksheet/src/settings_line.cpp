/*
 * Builds the summary of settings for a screen and draws it across the bottom row. SettingsLineText
 * chooses the items by screen and layout, each added with a trailing blank, and SettingsLine
 * paints the result without moving the cursor.
 */
#include "worksheet/settings_line.h"

#include "console/console.h"
#include "fincore/frequency.h"
#include "worksheet/cell_draw.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr uint8_t kReverseVideo = 0x70;
constexpr uint8_t kColaAnniversary = 99, kColaContinuous = 98;

void Item(std::string& line, const std::string& item) { line += item + " "; }

std::string BasisText(int basis) {
  switch (basis) {
    case 1: return "360";
    case 2: return "365/360";
    default: return "365";
  }
}

}  // namespace

std::string SettingsLineText(ScreenKind screen) {
  if (screen == kNoScreen || screen == kMTG) return "";
  const SettingsRecord& s = SettingsInForce();
  std::string line = "  Settings:  ";
  if (screen == kPVL) {
    // Two special values stand in place of a month: 99 reads "Ann" and 98 reads "Cnt", while 4
    // gives "COLA:4".
    const std::string month = s.colaMonth == kColaAnniversary   ? "Ann"
                              : s.colaMonth == kColaContinuous ? "Cnt"
                                                               : std::to_string(s.colaMonth);
    Item(line, "COLA:" + month);
  }
  Item(line, BasisText(s.basis));
  if (screen == kAMZ) {
    const bool extended = CurrentLayout().extendedOptions;
    if (extended) {
      Item(line, s.interestOnInterest != 0 ? "USA" : "Act");
    } else if (s.ruleOf78 != 0) {
      Item(line, "R78");
    }
    // Extended options override the setting, so "Adv" appears only without them.
    Item(line, s.interestPaid != 0 && !extended ? "Adv" : "Arr");
    if (extended) Item(line, s.balloonAddedOn != 0 ? "PlusReg" : "InclReg");
    Item(line, s.firstInterestPrepaid != 0 ? "PrePd" : "No-PrePd");
  }
  Item(line, "19" + std::to_string(s.centuryYear));
  if ((screen == kPVL || screen == kCHR) && s.exactMethod != 0) Item(line, "Exact");
  if (screen != kINV) {
    const int code = s.paymentsPerYear;
    // The special codes are tested first, since they are not counts; an ordinary 12 becomes
    // "12perYr".
    Item(line, code == kDailyCompounding ? "DAY"
               : IsCanadianCode(code)    ? "CAN"
                                         : std::to_string(code) + "perYr");
  }
  line.pop_back();  // the blank after the last item
  return line;
}

void SettingsLine(ScreenKind screen) {
  if (screen == kNoScreen || ScreenOutputSuppressed() || !HasConsole()) return;
  Console& console = TheConsole();
  const int row = console.CursorRow(), col = console.CursorCol();
  // The row is filled first, so a shorter text leaves no remains; on MTG the text is empty and a
  // blank bar is left.
  console.Buffer().Fill(kScreenRows, 1, kScreenRows, kScreenCols, ' ', kReverseVideo);
  console.Buffer().PutText(kScreenRows, 1, SettingsLineText(screen), kReverseVideo);
  console.SetCursor(row, col);
}

}  // namespace kvx
