#include "investment/investment_screen.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "fincore/reporter.h"
#include "investment/investment_actuarial.h"
#include "investment/investment_calc.h"
#include "investment/investment_sheet.h"
#include "life/life_code_lines.h"
#include "windows/attributes.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "text/number_format.h"
#include "worksheet/cell_at_cursor.h"
#include "worksheet/screen_entry.h"
#include "worksheet/screen_paint.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// "Any key to return (<Ctrl-O>" + the middle dot of the code page + "Output)...".
constexpr std::string_view kReturnPrompt = "Any key to return (<Ctrl-O>\xF9Output)...";

void Paint(bool) {
  PaintWorksheetScreen(kINV, false);
  TheConsole().Flush();
}

void Enter() { SetDrawnScreen(kINV); }

// The cell under the cursor, as the calculation takes it.
InvCursor CursorCell() {
  const CellPlace at = CellAtCursor(kInvDepositSingles, kInvRatesBlock);
  return at.block != 0 ? InvCursor{at.column, at.line} : InvCursor{};
}

// The "On death" line under the single payments of the deposits (an amount paid in) or of
// the withdrawals (paid out): it is shown while the user reads the result, and the cells
// come back with the next redraw.
void ShowOnDeath(const InvPodResult& pod) {
  const BlockId block = pod.amount > 0 ? kInvWithdrawalSingles : kInvDepositSingles;
  const BlockRecord b = BlockInfo(block);
  const int row = std::min(b.bottomRow, b.topRow + LineCount(block) - ScrollOffset(block) + 1);
  const int shift = block == kInvWithdrawalSingles ? kInvWithdrawalOffset : 0;
  const uint8_t look = Pick(pod.sought ? kComputedLook : kInputLook);
  CellBuffer& screen = TheConsole().Buffer();
  const ColumnRecord date = ColumnInfo(kInvDate + shift), amount = ColumnInfo(kInvAmount + shift),
                     dollars = ColumnInfo(kInvDollars + shift);
  screen.PutText(row, date.left, "On death", look);
  const bool commas = SettingsInForce().commas != 0;
  screen.PutText(row, amount.left, FormatCurrency(pod.amount, amount.width, commas), look);
  screen.PutText(row, dollars.left, "CURRENT ", look);
  TheConsole().Flush();
}

void Command(int code) {
  switch (code) {
    case kScreenLineDone:
      CalculateInvestment(true, CursorCell());
      return;
    case kScreenActuarial: {
      const InvPodResult pod = CalculateInvestmentActuarial();
      if (!pod.shown) return;
      if (pod.amount != 0 && HasConsole()) ShowOnDeath(pod);
      {
        // The letters the result was weighed by stay beside their lines while it is read.
        const LifeCodeLines letters(kINV);
        CurrentReporter().Message(kReturnPrompt);
      }
      RedrawBlock(kInvDepositSingles);
      RedrawBlock(kInvWithdrawalSingles);
      return;
    }
    default:
      CalculateInvestment(false);
      return;
  }
}

}  // namespace

void RegisterInvestmentScreen() {
  RegisterScreenEntry(kINV, ScreenEntry{&Paint, &Enter, nullptr, &Command});
}

}  // namespace kvx
