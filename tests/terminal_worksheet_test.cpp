// The real program under a pseudo-terminal, used as a person would: a loan typed into the
// amortization screen and calculated, a value hardened and another solved, a screen
// switch, and the exit questions.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

constexpr const char* kAltA = "\x1b" "a";
constexpr const char* kAltP = "\x1b" "p";
constexpr const char* kAltX = "\x1b" "x";
constexpr const char* kShiftTab = "\x1b[Z";
constexpr const char* kDel = "\x1b[3~";

std::string Cells(const TerminalSession& t, int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += t.Cell(row, c).text;
  return s;
}

TEST(TerminalWorksheet, LoanTypedCalculatedHardenedAndSolvedBack) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error)) << error;

  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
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

}  // namespace
}  // namespace kvx
