// The mortgage screen as a user types it: keys through the key loop into the cells, Enter
// calculating the cursor's line and moving on, Ctrl-A showing the APR, and a golden
// snapshot of the solved worksheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheet_screen_fixture.h"
#include "mortgage/mortgage_calc.h"
#include "mortgage/mortgage_screen.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"

namespace kvx {
namespace {

class MortgageScreen : public WorksheetScreenTest {
 protected:
  MortgageScreen() : WorksheetScreenTest(kMTG, &RegisterMortgageScreen) {}
};

// Enter calculates only the cursor's line and moves to the next cell, except that a typed
// down payment leads on to the term.
TEST_F(MortgageScreen, EnterCalculatesTheLineAndMovesOn) {
  Type("200000");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgPoints + 0, 1));
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgDown + 0, 1));
  Type("20");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgYears + 0, 1)) << "a typed % Down leads to Yrs";
  Type("30");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgRate + 0, 1));
  Type("6");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kMtgTax + 0, 1));
  EXPECT_TRUE(reporter_.messages.empty());

  // Golden snapshot of the solved line: 160,000 borrowed over 360 months at 0.5 % a month
  // is 959.28 a month; the cash required is the 40,000 down.
  const std::vector<std::string> golden = {
      "################################################################################",
      "#                %    Cash     Amount       Loan  Monthly   Monthly     Balloon#",
      "#  Price    Pts  Dn Required  Borrowed Yrs  Rate  Tax+Ins    Total   Yr Amount #",
      "################################################################################",
      "#200,000.00#    #20#40,000.00#160,000.0#30#6.0000#        #   959.28#  #       #",
      "#          #    #  #         #         #  #      #        #         #  #       #",
  };
  EXPECT_EQ(Rows(con_, 2, 7), golden);
  EXPECT_EQ(CellImageOf(kMortgageBlock, 1, kMtgTotal).look, CellState::kComputed);
}

// Ctrl-A with one complete line shows its APR if held to full term: without points it is
// the loan rate itself.
TEST_F(MortgageScreen, CtrlAShowsTheAprOfTheOnlyLine) {
  Type("200000");
  ASSERT_TRUE(GoToCell(kMtgDown, 6, 0));
  Type("20");
  ASSERT_TRUE(GoToCell(kMtgYears, 6, 0));
  Type("30");
  ASSERT_TRUE(GoToCell(kMtgRate, 6, 0));
  Type("6");
  con_.PushKey(1, 30, kShiftCtrl);  // Ctrl-A
  HandleKey();
  EXPECT_TRUE(con_.Showed("APR if held to full term :  6.0000"));
  EXPECT_NEAR(ReadNumber(kMortgageBlock, 1, kMtgTotal).value, 959.28, 0.005);
}

}  // namespace
}  // namespace kvx
