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

}  // namespace
}  // namespace kvx
