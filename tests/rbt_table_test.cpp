// The arbitrary loan table in the real program under a pseudo-terminal: a ledger typed
// and calculated, Ctrl-T, the output options accepted for the screen, and the table shown
// under its framed heading with the loan's totals and the closing prompt.
#include <gtest/gtest.h>

#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kF10 = "\x1b[21~";

// 10,000 at 12 % from 1 January 2024 on the 360 basis, payment to payment, paying 50 on
// 1 February and 300 on 1 March: 100.00 and 100.50 of interest, 9,850.50 left; total
// payments 350.00, principal 149.50.
TEST(RbtTableTerminal, TheLedgerListedOnTheScreen) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltR, "ARBITRARY LOAN SCREEN", &error)) << error;
  t.Send("10000\t1/1/24\t12\t");
  for (int i = 0; i < 4; ++i) t.Send(" ");  // method 4
  t.Settle();
  t.Send("\r2/1/24\r50\r");
  for (int i = 0; i < 5; ++i) t.Send("\r");
  t.Send("3/1/24\r300\r");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(13).find("9,850.50") != std::string::npos; })) << t.RowText(13);

  t.Send(kCtrlT);
  ASSERT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("Output options for table") != std::string::npos) return true;
    return false;
  }));
  t.Send(kF10);
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(12).find("since last") != std::string::npos; })) << t.RowText(12);
  t.Settle();  // the rest of the frame is still on its way
  EXPECT_NE(t.RowText(12).find("Date         Payment      since last  charges        portion     New Balance"),
            std::string::npos)
      << t.RowText(12);
  // On the screen the frame takes the first column and the date moves one to the right.
  EXPECT_NE(t.RowText(13).find(" 2/ 1/24         50.00          100.00    0.00          -50.00       10,050.00"),
            std::string::npos)
      << t.RowText(13);
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(25).find("Any key to return") != std::string::npos; }))
      << t.RowText(25);
  EXPECT_NE(t.RowText(16).find("Total payments:        350.00   Principal:        149.50"), std::string::npos)
      << t.RowText(16);
  // Any key gives the screen back.
  t.Send(" ");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(13).find("9,850.50") != std::string::npos; })) << t.RowText(13);
}

}  // namespace
}  // namespace kvx
