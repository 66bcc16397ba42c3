// Help through the real program: F1 on a field opens its page, a link is followed and
// PREVIOUS comes back, Esc gives back the worksheet exactly; F1 on the start screen opens
// "Getting started".
#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kF1 = "\x1bOP";
constexpr int kYellow = 11, kRed = 1, kCyan = 6;

bool RowHas(const TerminalSession& t, int row, const std::string& text) {
  return t.RowText(row).find(text) != std::string::npos;
}

bool StartWithoutMouse(TerminalSession& t, const std::string& dir, std::string* error) {
  TerminalOptions o;
  o.env.push_back({"KALVIX_NOMOUSE", "1"});
  return StartKalvix(t, o, dir, "2026-03-01", error);
}

TEST(HelpTerminal, FieldHelpFollowsALinkAndComesBack) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartWithoutMouse(t, dir.Path(), &error)) << error;
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Send("\t\t\t\t\t\t\t\t");  // Amount Borrowed to Pts
  t.Settle();
  const std::vector<std::string> before = t.ScreenText();

  t.Send(kF1);
  ASSERT_TRUE(t.WaitForText(5, "Kalvix Help")) << t.RowText(5);
  t.Settle();
  EXPECT_EQ(Cells(t, 5, 4, 4), "┌");
  EXPECT_EQ(Cells(t, 22, 4, 4), "└");
  EXPECT_EQ(Cells(t, 22, 77, 77), "┘");
  EXPECT_EQ(Cells(t, 5, 6, 16), "Kalvix Help");
  EXPECT_EQ(Cells(t, 5, 68, 72), "INDEX");
  EXPECT_EQ(t.Cell(5, 68).fg, kYellow);  // selected: no mouse
  EXPECT_EQ(t.Cell(5, 68).bg, kRed);
  EXPECT_EQ(Cells(t, 6, 5, 18), "Points and APR");
  EXPECT_NE(t.RowText(25).find("↑↓-PgUp-PgDn∙Scroll  Tab∙Select topic  Enter∙Go to topic"), std::string::npos)
      << t.RowText(25);

  // Tab: the page's first link in the selected look, INDEX back in the link look.
  t.Send("\t");
  t.Settle();
  EXPECT_EQ(Cells(t, 21, 5, 23), "The Mortgage Screen");
  EXPECT_EQ(t.Cell(21, 5).fg, kYellow);
  EXPECT_EQ(t.Cell(21, 5).bg, kRed);
  EXPECT_EQ(t.Cell(5, 68).bg, kCyan);

  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(6, "The Mortgage Screen (Alt-M)")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Cells(t, 5, 57, 64), "PREVIOUS");

  t.Send(kShiftTab);
  t.Settle();
  EXPECT_EQ(t.Cell(5, 57).bg, kRed);  // PREVIOUS selected
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(6, "Points and APR")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Cells(t, 5, 57, 64), "────────");

  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] { return t.ScreenText() == before; })) << t.RowText(5);
}

TEST(HelpTerminal, TheStartScreenOpensGettingStarted) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartWithoutMouse(t, dir.Path(), &error)) << error;
  t.Send(kF1);
  ASSERT_TRUE(t.WaitForText(6, "Getting started")) << t.RowText(6);
  EXPECT_TRUE(RowHas(t, 5, "Kalvix Help"));
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("Kalvix Main Menu") != std::string::npos) return true;
    return false;
  }));
}

}  // namespace
}  // namespace kvx
