// The payoff line of the amortization screen in the real program under a pseudo-terminal:
// a date typed below a solved loan gets the balance owed on it, and a balance typed there
// instead gets the date on which it is reached.
#include <gtest/gtest.h>

#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

TEST(AmortizationPayoff, DateTypedGivesItsBalanceAndBalanceGivesItsDate) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  // 10,000 at 12 % over 24 monthly payments from 1 February 2026: 470.73 a month.
  t.Send("10000\t1/1/26\t12\t2/1/26\t24");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "470.73")) << t.RowText(6);
  t.Settle();

  // Down from the loan line to the payoff line, a date between payments 4 and 5: the
  // balance after the 4th (1 May) with 15 days of interest at 1 % a month.
  t.Send(kDown);
  t.Send("5/16/26");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(22, "8,537.14")) << t.RowText(22);
  t.Settle();
  EXPECT_EQ(Cells(t, 22, 62, 76), "       8,537.14");
  EXPECT_EQ(t.Cell(22, 70).bg, 7) << "computed: black on grey";
  EXPECT_EQ(t.Cell(22, 70).fg, 0);

  // A balance typed instead (the date gives way to it): 7,000 is first reached before
  // payment 9, on 1 October, when 6,997.50 is owed; the cell shows what is owed then.
  t.Send("\t7000");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(22, "10/ 1/26")) << t.RowText(22);
  t.Settle();
  EXPECT_EQ(Cells(t, 22, 53, 60), "10/ 1/26");
  EXPECT_EQ(t.Cell(22, 55).bg, 7) << "the date is computed";
  EXPECT_EQ(Cells(t, 22, 62, 76), "       6,997.50");
  EXPECT_EQ(t.Cell(22, 70).fg, 11) << "the balance found is a default: yellow on blue";
  EXPECT_EQ(t.Cell(22, 70).bg, 4);
  EXPECT_NE(t.RowText(6).find("470.73"), std::string::npos) << "the loan line stands";
}

}  // namespace
}  // namespace kvx
