// A worked example through the real program: Alt-F1 over the user's unsaved loan lists the
// screen's examples, the home loan comes up with its explanation, C calculates it, Esc
// gives back the user's loan, and the exit still asks to save it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kAltF1 = "\x1b[1;3P";

TEST(ExamplesTerminal, AnExampleOverTheUsersLoanAndBack) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("10000\t3/1/26\t12\t4/1/26\t12\t");  // Tab commits the last entry
  t.Settle();
  const std::string userRow = t.RowText(6);

  t.Send(kAltF1);
  ASSERT_TRUE(WaitForScreenText(t, "Examples for this screen")) << t.RowText(12);
  t.Settle();
  ASSERT_TRUE(AnyRowShows(t, "1- Home loan: the monthly payment")) << t.RowText(13);
  EXPECT_NE(t.RowText(25).find(" ↑↓∙Move  ◄┘∙Select "), std::string::npos) << t.RowText(25);

  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(6, "243,400.00")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Cells(t, 12, 2, 30), "A home loan of 243,400 at 5.2");
  EXPECT_EQ(t.Cell(12, 2).fg, 0);  // black on light grey
  EXPECT_EQ(t.Cell(12, 2).bg, 7);
  EXPECT_EQ(t.Cell(12, 79).bg, 7);  // the rest of the row cleared in the same look
  EXPECT_EQ(t.RowText(25), " Esc∙Exit example" + std::string(55, ' ') + "C∙Calc  ");
  EXPECT_TRUE(std::filesystem::exists(t.ConfigHome() + "/kalvix/B4XMPL.AMZ"));

  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Cells(t, 6, 57, 66), "  1,363.29");
  EXPECT_EQ(t.Cell(6, 60).fg, 0);
  EXPECT_EQ(t.Cell(6, 60).bg, 7);

  t.Send(kEsc);
  ASSERT_TRUE(t.WaitForText(6, "10,000.00")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(t.RowText(6), userRow);
  EXPECT_FALSE(std::filesystem::exists(t.ConfigHome() + "/kalvix/B4XMPL.AMZ"));
  EXPECT_NE(t.RowText(25).find("Exit example"), 0u);

  t.Send(kAltX);
  ASSERT_TRUE(WaitForScreenText(t, " Exit to DOS (Y/N) ? "));
  t.Send("y");
  ASSERT_TRUE(WaitForScreenText(t, " Save screen (Y/N) ? "));
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

using namespace xterm;

// An example of another screen chosen from the Help menu: its screen is shown, and Esc
// goes back to the user's loan. F1 in help offers the screen's examples.
TEST(ExamplesTerminal, AnotherScreensExampleAndBackAndTheOfferFromHelp) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("10000\t3/1/26\t12\t4/1/26\t12\t");
  t.Settle();
  const std::string userRow = t.RowText(6);

  t.Send("\x1bh");  // Alt-H: the Help menu
  ASSERT_TRUE(WaitForScreenText(t, "Selected examples fr all screens"));
  t.Send(kDown);
  t.Send(kDown);
  t.Send(kDown);
  t.Send("\r");
  ASSERT_TRUE(WaitForScreenText(t, "Selection of examples from all screens")) << t.RowText(10);
  t.Settle();
  ASSERT_TRUE(AnyRowShows(t, "2- Two mortgages for one house"));
  t.Send(kDown);
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(1, "MORTGAGE SCREEN")) << t.RowText(1);
  ASSERT_TRUE(WaitForScreenText(t, "Exit example"));
  ASSERT_TRUE(WaitForScreenText(t, "250,000"));

  t.Send(kEsc);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  ASSERT_TRUE(t.WaitForText(6, "10,000.00"));
  t.Settle();
  EXPECT_EQ(t.RowText(6), userRow);

  t.Send("\x1bOP");  // F1: help on the cell
  ASSERT_TRUE(WaitForScreenText(t, "Kalvix Help"));
  t.Send("\x1bOP");  // F1 again closes help and offers the examples
  ASSERT_TRUE(WaitForScreenText(t, "Examples for this screen"));
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitForText(6, "10,000.00"));
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

using namespace xterm;

// From the start screen the chosen example's screen comes up with it; a screen switch
// leaves the example first, so the worksheet found again later is the user's (empty).
TEST(ExamplesTerminal, FromTheStartScreenAndLeftByASwitch) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error)) << error;
  t.Send("\x1b[1;3P");  // Alt-F1
  ASSERT_TRUE(WaitForScreenText(t, "Selection of examples from all screens"));
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  ASSERT_TRUE(t.WaitForText(6, "243,400.00")) << t.RowText(6);
  ASSERT_TRUE(WaitForScreenText(t, "Exit example"));

  t.Send(kAltP);
  ASSERT_TRUE(t.WaitForText(1, "PRESENT VALUE SCREEN"));
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Settle();
  EXPECT_FALSE(AnyRowShows(t, "243,400.00"));
  EXPECT_FALSE(AnyRowShows(t, "Exit example"));
  EXPECT_FALSE(std::filesystem::exists(t.ConfigHome() + "/kalvix/B4XMPL.AMZ"));
}

}  // namespace
}  // namespace kvx
