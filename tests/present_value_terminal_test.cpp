// The real program under a pseudo-terminal: a single payment and a stream typed into the
// present value screen, an as-of date and a yield, C, and the values in the Computed look.
#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

constexpr const char* kAltP = "\x1b" "p";
constexpr const char* kCtrlRight = "\x1b[1;5C";

std::string Cells(const TerminalSession& t, int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += t.Cell(row, c).text;
  return s;
}

TEST(PresentValueTerminal, PaymentsTypedAndValued) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-01-05", &error)) << error;
  t.Send(kAltP);
  ASSERT_TRUE(t.WaitForText(1, "PRESENT VALUE SCREEN"));
  t.Settle();
  // 1,000 on 1/1/27; 100 a month from 2/1/26 through 1/1/31 rising 3 % a year.
  t.Send("1/1/27\r1000\r");
  t.Send(kCtrlRight);
  t.Send("2/1/26\r1/1/31\r\r100\t3\r");  // PerYr keeps its 12; Tab to COLA%
  t.Settle();
  t.Send(kCtrlRight);
  t.Send("1/1/26\t\t\t5");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(20, "6,578.03")) << t.RowText(20);
  t.Settle();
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
