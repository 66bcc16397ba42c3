// The chronological screen as a user types it: keys through the key loop into the cells,
// Enter calculating and moving the cursor on, compared with a golden snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "worksheet_screen_fixture.h"
#include "chronological/chronological_calc.h"
#include "chronological/chronological_screen.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"

namespace kvx {
namespace {

class ChronologicalScreen : public WorksheetScreenTest {
 protected:
  ChronologicalScreen() : WorksheetScreenTest(kCHR, &RegisterChronologicalScreen) {}
};

// Enter moves along a line that still lacks something and down to the next date once the
// line is complete; the second line's balance is carried down as soon as its date is in.
TEST_F(ChronologicalScreen, EnterWalksTheLinesAndSolvesAsItGoes) {
  Type("1/1/20");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronPrincipal + 0, 1));
  Type("1000");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronTrueRate + 0, 1));
  Type("5");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronDate + 0, 2)) << "a complete line goes down to the next date";
  Type("1/1/21");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kChronPrincipal + 0, 2));
  EXPECT_TRUE(reporter_.messages.empty());

  // Golden snapshot of the solved worksheet (rows 2 to 8): 1,000 at a continuous 5 %
  // grows to 1,000 e^0.05 = 1,051.27 in one 30/360 year; the loan rate column shows the
  // same rate compounded monthly, 12 (e^(0.05/12) - 1) = 5.0104 %.
  const std::vector<std::string> golden = {
      "################################################################################",
      "#                      True    Loan   Single Deposit             Periodic   Per#",
      "#  Date   Principal $  Rate %  Rate %    or Sum  $   Interest $  Deposit $   Yr#",
      "################################################################################",
      "# 1/ 1/20#    1,000.00# 5.0000# 5.0104#            #       51.27#           #  #",
      "# 1/ 1/21#    1,051.27#       #       #            #            #           #  #",
      "#        #            #       #       #            #            #           #  #",
  };
  EXPECT_EQ(Rows(con_, 2, 8), golden);
  EXPECT_EQ(CellImageOf(kChronBlock, 2, kChronPrincipal).look, CellState::kComputed);
}

// The calculate key on a history whose rate is sought: the rate is written in the
// Computed look and nothing is asked of the cursor.
TEST_F(ChronologicalScreen, CalculateKeySolvesTheRate) {
  Type("1/1/20");
  Enter();
  Type("1000");
  ASSERT_TRUE(GoToCell(kChronDate, 7, 0));
  Type("1/1/21");
  ASSERT_TRUE(GoToCell(kChronPrincipal, 7, 0));
  Type("1100");
  reporter_.cursorMoves.clear();
  Type("C");
  EXPECT_NEAR(ReadNumber(kChronBlock, 1, kChronTrueRate).value, 0.0953102, 1e-7);
  EXPECT_EQ(CellImageOf(kChronBlock, 1, kChronTrueRate).look, CellState::kComputed);
  EXPECT_TRUE(reporter_.cursorMoves.empty());
  EXPECT_EQ(Rows(con_, 6, 6)[0].substr(0, 30), "# 1/ 1/20#    1,000.00# 9.5310");
}

}  // namespace
}  // namespace kvx
