// The arbitrary loan screen in the real program under a pseudo-terminal, once for every
// interest method: the origination typed, the method stepped with the space bar, the
// payment lines typed with Enter carrying the cursor on from cell to cell and line to
// line, then calculated.
#include <gtest/gtest.h>

#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

// 10,000 at 12 % from 1 January 2024 on the 360 basis, paying 50 on 1 February and 300
// on 1 March (the schedule of methods 3 and 5 monthly from 1 February, so no date is
// skipped and nothing stays exempt under method 3). The new balance of line 2:
//  0 continuous: 10,000 e^0.01 = 10,100.50, less 50; 10,050.50 e^0.01 = 10,151.51, less 300;
//  1 at monthly compounding: exactly 1 % a month, as the simple methods 3, 4 and 5;
//  2 daily: (1 + 0.12/360)^30 = 1.0100485 a month: 10,100.48, then 10,151.47, less 300;
//  6 US rule and 7 principal first: worked by hand in loans/arbitrary/tests/rbt_ledger_test.cpp.
TEST(RbtTerminal, EveryMethodTypedAndCalculated) {
  struct Case {
    int method;
    const char* name;
    const char* balance;
  };
  const Case cases[] = {{0, "CONTINUOUS", "9,851.51"}, {1, "PERDC/CONT", "9,850.50"},
                        {2, "  DAILY   ", "9,851.47"}, {3, " PERIODIC ", "9,850.50"},
                        {4, "PMT-TO-PMT", "9,850.50"}, {5, " SKIP-PMT ", "9,850.50"},
                        {6, " US RULE  ", "9,850.00"}, {7, "P BEFORE I", "9,849.50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method));
    TempWorkDir dir;
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-01-05", &error)) << error;
    t.Send(kAltR);
    ASSERT_TRUE(t.WaitForText(1, "ARBITRARY LOAN SCREEN"));

    t.Send("10000\t1/1/24\t12\t");
    for (int i = 0; i < c.method; ++i) t.Send(" ");
    t.Settle();
    const bool schedule = c.method == 3 || c.method == 5;
    if (schedule) t.Send("\t\t2/1/24");  // Per Yr keeps its 12
    t.Send("\r");                         // on to line 1's date
    const int cellsAfterPayment = c.method == 3 || c.method >= 6 ? 6 : 5;
    t.Send("2/1/24\r50\r");
    for (int i = 0; i < cellsAfterPayment; ++i) t.Send("\r");
    t.Send("3/1/24\r300\r");
    t.Settle();
    t.Send("c");
    ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(13).find(c.balance) != std::string::npos; }))
        << "row 12: " << t.RowText(12) << "\nrow 13: " << t.RowText(13);
    // Line 2 took line 1's rate, which took the origination's.
    EXPECT_NE(t.RowText(13).find("12.0000"), std::string::npos) << t.RowText(13);
    EXPECT_NE(t.RowText(6).find(c.name), std::string::npos) << t.RowText(6);
  }
}

}  // namespace
}  // namespace kvx
