#include "worksheet/rate_label.h"

#include "console/console.h"
#include "fincore/frequency.h"
#include "windows/attributes.h"
#include "worksheet/cell_draw.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// The three words of a screen: Canadian, daily, loan.
struct LabelWords {
  const char* canadian;
  const char* daily;
  const char* loan;
};

}  // namespace

RateLabelPlace RateKindLabelText(ScreenKind screen) {
  LabelWords words{};
  RateLabelPlace place;
  switch (screen) {
    case kPVL:
      words = {"Canadian", " Daily  ", " Loan   "};
      // Two rows above the rate block (whose top row is the one above its first line):
      // the heading row that reads "Loan" over "Rate %".
      place.row = BlockInfo(3).topRow - 2;
      place.column = CurrentLayout().variableRate ? 21 : 32;
      break;
    case kCHR: words = {"Can'dn", "Daily ", "Loan  "}, place = {"", 3, 32}; break;
    case kMTG: words = {"Can'dn", " Daily", " Loan "}, place = {"", 3, 44}; break;
    case kAMZ: words = {"Canadian", "  Daily ", "  Loan  "}, place = {"", 3, 23}; break;
    default: return place;
  }
  const int code = SettingsInForce().paymentsPerYear;
  place.text = IsCanadianCode(code)         ? words.canadian
               : code == kDailyCompounding ? words.daily
                                           : words.loan;
  return place;
}

void RateKindLabel(ScreenKind screen) {
  if (screen != DrawnScreen() || ScreenOutputSuppressed() || !HasConsole()) return;
  const RateLabelPlace place = RateKindLabelText(screen);
  if (place.text.empty()) return;
  TheConsole().Buffer().PutText(place.row, place.column, place.text, Pick(kWorksheetLook));
}

}  // namespace kvx
