// The pop-up calendar and calculator over the amortization screen, used as a person would:
// a date chosen in the calendar and pasted, days added to it in the calculator and kept in
// the memory, and that date recalled in the calendar for another cell.
#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kAltD = "\x1b" "d";
constexpr const char* kAltK = "\x1b" "k";

TEST(PopupToolsTerminal, CalendarDatePastedThenDaysAddedAndRecalled) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("\t");  // the empty Loan Date
  t.Settle();

  t.Send(kAltD);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "January, 2026"); })) << t.RowText(11);
  t.Settle();
  EXPECT_EQ(Cells(t, 19, 36, 43), " 1/ 5/26");
  t.Send(kPgDn);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "February, 2026"); })) << t.RowText(11);
  t.Settle();
  EXPECT_EQ(Cells(t, 19, 36, 43), " 2/ 5/26");
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 6, 15, 22) == " 2/ 5/26"; })) << t.RowText(6);
  t.Settle();
  EXPECT_FALSE(AnyRowShows(t, "February, 2026"));
  // Typed-in look: bright white on blue.
  EXPECT_EQ(t.Cell(6, 17).fg, 15);
  EXPECT_EQ(t.Cell(6, 17).bg, 4);

  t.Send(kAltK);
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 11, 64, 79) == "   CALCULATOR   "; })) << t.RowText(11);
  t.Settle();
  EXPECT_EQ(Cells(t, 14, 64, 78), "  = 2/ 5/26    ");
  t.Send("+30=");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 16, 64, 78) == "  = 3/ 7/26    "; })) << t.RowText(16);
  t.Settle();
  EXPECT_EQ(Cells(t, 15, 64, 68), " + 30");
  t.Send("m");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 12, 65, 78) == "M= 3/ 7/26    "; })) << t.RowText(12);
  t.Settle();
  // F1 opens its help page over the calculator, which comes back as it was.
  t.Send("\x1bOP");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Using the Pop-up Calculator (Alt-K)"); })) << t.RowText(4);
  t.Settle();
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] { return !AnyRowShows(t, "Using the Pop-up Calculator (Alt-K)"); }));
  t.Settle();
  EXPECT_EQ(Cells(t, 16, 64, 78), "  = 3/ 7/26    ");
  t.Settle();
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 25, 62, 73) == " M=  3/ 7/26"; })) << t.RowText(25);
  t.Settle();
  EXPECT_FALSE(AnyRowShows(t, "CALCULATOR"));
  EXPECT_EQ(Cells(t, 6, 15, 22), " 2/ 5/26");

  t.Send("\t\t");  // the empty 1st Pmt Date
  t.Settle();
  t.Send(kAltD);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "January, 2026"); })) << t.RowText(11);
  t.Settle();
  t.Send("r");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "March, 2026"); })) << t.RowText(11);
  t.Settle();
  EXPECT_EQ(Cells(t, 19, 36, 43), " 3/ 7/26");
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 6, 32, 39) == " 3/ 7/26"; })) << t.RowText(6);
  t.Settle();
}

}  // namespace
}  // namespace kvx
