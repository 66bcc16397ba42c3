// The amortization screen's option area in the real program under a pseudo-terminal: X
// opens it, and a balloon and a rate change typed into it change the payment.
#include <gtest/gtest.h>

#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

TEST(AmortizationOptions, BalloonAndRateChangeTypedIntoTheOptionArea) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  // 10,000 at 12 % over 24 monthly payments: the level payment.
  t.Send("10000\t1/1/26\t12\t2/1/26\t24");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "470.73")) << t.RowText(6);

  t.Send("x");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Balloon Payments"); })) << t.RowText(12);
  t.Settle();
  EXPECT_TRUE(AnyRowShows(t, "Additional periodic pmts:"));
  EXPECT_TRUE(AnyRowShows(t, "Rate Changes and Changes in Payment"));
  EXPECT_TRUE(AnyRowShows(t, "No payment months"));
  EXPECT_NE(t.RowText(25).find("InclReg"), std::string::npos) << t.RowText(25);

  // Down through the two lines of additional payments to the first balloon line: 2,000
  // standing for the last payment. Then the rate-change block: 15 % from the 12th payment.
  t.Send(kDown);
  t.Send(kDown);
  t.Send(kDown);
  t.Send("1/1/28\t2000");
  t.Send(kCtrlRight);
  t.Send("1/1/27\t15");
  t.Settle();
  t.Send("c");
  // The payment leaves the balloon to the end: (10,000 - 2,000 / 1.01^24) over the 23
  // payments before it.
  ASSERT_TRUE(t.WaitForText(6, "411.86")) << t.RowText(6);
  t.Settle();
  // The rate change re-amortizes what is owed after the 12th payment: a new payment in
  // its line, shown as computed (black on grey).
  const std::string changeRow = t.RowText(13);
  const std::string amount = changeRow.substr(59, 12);
  EXPECT_NE(amount.find('.'), std::string::npos) << changeRow;
  EXPECT_EQ(t.Cell(13, 70).bg, 7) << changeRow;
  EXPECT_EQ(t.Cell(13, 70).fg, 0) << changeRow;
}

}  // namespace
}  // namespace kvx
