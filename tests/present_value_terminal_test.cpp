// The real program under a pseudo-terminal: a single payment and a stream typed into the
// present value screen, an as-of date and a yield, C, and the values in the Computed look.
#include <gtest/gtest.h>

#include "present_value_terminal.h"
#include "xterm_keys.h"

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

using namespace xterm;

TEST(PresentValueTerminal, PaymentsTypedAndValued) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltP, "PRESENT VALUE SCREEN", &error)) << error;
  t.Settle();
  ASSERT_TRUE(TypeAndCalculatePresentValue(t)) << t.RowText(20);
  // At a 5 % yield on the 360-day basis: 1,000 / 1.05, and the stream's sum of
  // 100 x 1.03^year x 1.05^-(month/12) over its 60 payments.
  EXPECT_EQ(Cells(t, 6, 22, 31), "    952.38");
  EXPECT_EQ(Cells(t, 6, 70, 79), "  5,625.65");
  const TerminalCell value = t.Cell(20, 52);
  EXPECT_EQ(value.fg, 0);
  EXPECT_EQ(value.bg, 7);
}

// The life codes stand beside the payment lines while the actuarial dialog is open, and
// stay there while its result is read; then the frame comes back.
TEST(PresentValueTerminal, LifeCodesStayBesideTheLinesThroughTheResult) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltP, "PRESENT VALUE SCREEN", &error)) << error;
  t.Settle();
  ASSERT_TRUE(TypeAndCalculatePresentValue(t)) << t.RowText(20);
  t.Send("\x01");  // Ctrl-A
  ASSERT_TRUE(WaitForScreenText(t, "Date Of Birth:")) << t.RowText(10);
  t.Settle();
  EXPECT_EQ(t.Cell(6, 1).text, "L");   // the single payment
  EXPECT_EQ(t.Cell(6, 80).text, "L");  // the stream
  t.Send("1/1/56");
  t.Settle();
  t.Send("\x1b[21~");  // F10: calculate
  ASSERT_TRUE(t.WaitForText(25, " Any key to return")) << t.RowText(25);
  t.Settle();
  EXPECT_EQ(t.Cell(6, 1).text, "L");
  EXPECT_EQ(t.Cell(6, 80).text, "L");
  t.Send(" ");
  t.Settle();
  EXPECT_EQ(t.Cell(6, 1).text, "\u2502");
}

}  // namespace
}  // namespace kvx
