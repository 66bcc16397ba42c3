// The investment screen as a user sees and types it: its frame exactly as it is drawn,
// Enter walking the cells, and a plan typed and calculated through the key loop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "worksheet_screen_fixture.h"
#include "investment/investment_screen.h"
#include "investment/investment_sheet.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"

namespace kvx {
namespace {

class InvestmentScreen : public WorksheetScreenTest {
 protected:
  InvestmentScreen() : WorksheetScreenTest(kINV, &RegisterInvestmentScreen) {}

  // A screen row as the glyphs it shows.
  std::string Utf8Row(int row) const {
    std::string out;
    const CellBuffer& b = const_cast<CapturingConsole&>(con_).Buffer();
    for (int col = 1; col <= 80; ++col) {
      const char32_t c = Cp437ToUnicode(b.Get(row, col).ch);
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
      } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      }
    }
    return out;
  }
  void Calculate() {
    con_.PushChar('c');
    HandleKey();
  }
};

// The frame row for row as the screen has always drawn it (the rates line's cells are left
// out: they show the line's defaults).
TEST_F(InvestmentScreen, FrameAsDrawn) {
  const std::string kEmptyRow = "      │        │           │        ║        │        │  │           │        │ ";
  const std::string kBottom = "      └────────┴───────────┴────────╨────────┴────────┴──┴───────────┴────────┘ ";
  const std::string kFunds = "Funds │ Single Payments             ║ Periodic Payments                       │ ";
  const std::string kHeads = "╞═Date═══╤══Amount═══╤Dollars═╬═From═══╤Through═PrYr══Amount═══╤Dollars═╡ ";
  std::vector<std::string> want = {
      "      ┌──DEPOSITS───────────────────╥─────────────────────────────────────────┐ ", kFunds, " IN   " + kHeads};
  for (int i = 0; i < 6; ++i) want.push_back(kEmptyRow);
  want.push_back(kBottom);
  want.insert(want.end(), {"      ┌──WITHDRAWALS────────────────╥─────────────────────────────────────────┐ ",
                           kFunds, " OUT  " + kHeads});
  for (int i = 0; i < 6; ++i) want.push_back(kEmptyRow);
  want.push_back(kBottom);
  want.insert(want.end(),
              {"   Interest   ╒═════════╕    Inflation  ╒═════════╕      Constant ╒════════╕    ",
               "     rate %   │         │      rate %   │         │       dollars │        │    ",
               "              └─────────┘               └─────────┘         date  └────────┘    "});
  for (ColumnId c = kInvInterest; c <= kInvConstantDate; ++c) {
    const ColumnRecord col = ColumnInfo(c);
    con_.Buffer().Fill(23, col.left, 23, col.right, ' ', 0x1B);
  }
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Utf8Row(row), want[static_cast<size_t>(row - 2)]) << "row " << row;
  EXPECT_EQ(con_.Buffer().RowText(1, 62, 78), "INVESTMENT SCREEN");
  EXPECT_EQ(con_.Buffer().Get(1, 62).attr, 0x5E);
}

// A deposit and two withdrawals typed with Enter between the cells, then C: the rate that
// balances them, in the Computed look. 1,000 on 1 January 2026 against 550 a year later
// and 605 two years later: at e^delta = 1.1 they are worth 500 + 500.
TEST_F(InvestmentScreen, TypedPlanGivesTheRate) {
  Type("1/1/26");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kInvAmount + 0, 1));
  Type("1000");
  Enter();
  EXPECT_EQ(At(), std::make_pair(kInvDollars + 0, 1));
  Enter();
  EXPECT_EQ(At(), std::make_pair(kInvDate + 0, 2)) << "the line's end leads to the next line";
  ASSERT_TRUE(GoToCell(91, 15, 0));
  Type("1/1/27");
  Enter();
  Type("550");
  Enter();
  Enter();
  Type("1/1/28");
  Enter();
  Type("605");
  Calculate();
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  const NumberRead rate = ReadNumber(kInvRatesBlock, 1, kInvInterest);
  EXPECT_NEAR(rate.value, std::log(1.1), 1e-9);
  EXPECT_EQ(CellImageOf(kInvRatesBlock, 1, kInvInterest).look, CellState::kComputed);
  EXPECT_EQ(con_.Buffer().RowText(23, 16, 24), "   9.5310");
}

}  // namespace
}  // namespace kvx
