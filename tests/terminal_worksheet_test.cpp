// The real program under a pseudo-terminal, used as a person would: a loan typed into the
// amortization screen and calculated, a value hardened and another solved, a screen
// switch, and the exit questions.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

TEST(TerminalWorksheet, LoanTypedCalculatedHardenedAndSolvedBack) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  // Amount, loan date, rate, first payment, number of payments; Pmts /Yr keeps its 12.
  t.Send("243400\t3/15/26\t5.25\t4/15/26\t348");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  t.Settle();
  // The published payment of 243,400 at 5.25 % over 348 months, in the Computed look.
  EXPECT_EQ(Cells(t, 6, 57, 66), "  1,363.29");
  const TerminalCell paid = t.Cell(6, 60);
  EXPECT_EQ(paid.fg, 0);
  EXPECT_EQ(paid.bg, 7);

  // Harden the payment, blank the rate, calculate: the rate comes back.
  t.Send("\t\t\t");  // #of Pds -> Last Pmt Date -> Pmts /Yr -> Payment
  t.Send("h");
  for (int i = 0; i < 5; ++i) t.Send(kShiftTab);  // back to Loan Rate %
  t.Send(kDel);
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "5.2500")) << t.RowText(6);
  EXPECT_NE(t.RowText(6).find(" 5.2500"), std::string::npos);
  EXPECT_EQ(Cells(t, 6, 57, 66), "  1,363.29");

  // Another screen, then back to the start screen's question on the way out.
  t.Send(kAltP);
  ASSERT_TRUE(t.WaitForText(1, "PRESENT VALUE SCREEN"));
  t.Send(kAltX);
  ASSERT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("Exit to DOS (Y/N) ?") != std::string::npos) return true;
    return false;
  }));
  t.Send("y");
  // The amortization screen holds unsaved work: it is shown and its save asked for.
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  ASSERT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("Save screen (Y/N) ?") != std::string::npos) return true;
    return false;
  }));
  t.Send("n");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
}

TEST(TerminalWorksheet, LoanDateAndEnterDefaultTheFirstPayment) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("\t3/15/26\r");  // the loan date, then Enter
  ASSERT_TRUE(t.WaitForText(6, " 5/ 1/26")) << t.RowText(6);
  t.Settle();
  // The first payment is a default: yellow on blue.
  const std::string row = t.RowText(6);
  const int col = static_cast<int>(row.find(" 5/ 1/26")) + 2;
  EXPECT_EQ(t.Cell(6, col).fg, 11);
  EXPECT_EQ(t.Cell(6, col).bg, 4);
}

TEST(TerminalWorksheet, ChronologicalRateSolvedFromTwoBalances) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltN, "CHRONOLOGICAL SCREEN", &error)) << error;
  // 1,000 on 1 January 2020 grown to 1,100 a year later: the true rate on the 360 basis.
  // After the principal Enter waits on the rate; Down and two Shift-Tabs reach line 2's date.
  t.Send("1/1/20\r1000\r\x1b[B");
  t.Send(kShiftTab);
  t.Send(kShiftTab);
  t.Send("1/1/21\r1100\r");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "9.5310")) << t.RowText(6);
}

TEST(TerminalWorksheet, MortgageMonthlyTotal) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltM, "MORTGAGE SCREEN", &error)) << error;
  // Price 200,000, 20 % down, 30 years at 6 %, no tax and insurance.
  t.Send("200000\t\t20\t\t\t30\t6");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "959.28")) << t.RowText(6);
  EXPECT_NE(t.RowText(6).find("160,000"), std::string::npos) << t.RowText(6);
}

}  // namespace
}  // namespace kvx
