// The worksheet keys as a careful user meets them through a real terminal: the bottom line
// after a long calculation, typing that does not fit a narrow cell, the cell the cursor may
// not rest on, and a cleared screen brought back.
#include <gtest/gtest.h>

#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kAltBackspace = "\x1b\x7f";
constexpr const char* kAltE = "\x1b" "e";
constexpr const char* kAltU = "\x1b" "u";
constexpr const char* kCtrlZ = "\x1a";
constexpr const char* kCtrlHome = "\x1b[1;5H";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kLeft = "\x1b[D";

// 200,000 from 1/1/26 at 6.5 % over 360 months; the payment is 1,264.14.
constexpr const char* kLoan = "200000\t1/1/26\t6.5\t\t360";
constexpr const char* kSettingsRow = "  Settings:  360 Act Arr InclReg PrePd 1950 12perYr";

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(WorksheetKeysTerminal, TheSettingsLineComesBackAfterAPatientCalculation) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("x");  // extended options: the calculation shows the patience line
  t.Settle();
  t.Send(kLoan);
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,264.14")) << t.RowText(6);
  t.Settle();
  EXPECT_EQ(Trimmed(t.RowText(25)), kSettingsRow);
  for (const std::string& row : t.ScreenText()) EXPECT_EQ(row.find("Patience"), std::string::npos) << row;
}

// Each narrow cell takes what fits and refuses, blinking, what does not: never a value cut
// or typed over into another one.
TEST(WorksheetKeysTerminal, NarrowCellsRefuseWhatDoesNotFit) {
  struct Case {
    const char* altKey;
    const char* title;
    const char* before;  // the keys that lead to the cell
    const char* typed;
    int row, left, right;
    bool refused;
    const char* shown;  // the cell afterwards
  };
  const Case cases[] = {
      {kAltM, "MORTGAGE SCREEN", "200000\t\t", "3.5", 6, 18, 19, true, "3."},  // % Dn
      {kAltM, "MORTGAGE SCREEN", "200000\t\t", "10", 6, 18, 19, false, "10"},
      {kAltM, "MORTGAGE SCREEN", "200000\t", "1.255", 6, 13, 16, true, "1.25"},  // Pts
      {kAltM, "MORTGAGE SCREEN", "200000\t", "1.25", 6, 13, 16, false, "1.25"},
      {kAltM, "MORTGAGE SCREEN", "200000\t\t20\t\t\t", "300", 6, 41, 42, true, "30"},  // Yrs
      {kAltA, "AMORTIZATION SCREEN", "200000\t1/1/26\t6.5\t\t", "3600", 6, 41, 43, true, "360"},
      {kAltA, "AMORTIZATION SCREEN", "200000\t1/1/26\t6.5\t\t", "360", 6, 41, 43, false, "360"},
      {kAltA, "AMORTIZATION SCREEN", "200000\t1/1/26\t6.5\t\t360\t\t\t\t", "1.1255", 6, 68, 72, true,
       "1.125"},  // Pts
      // Pmts /Yr takes its codes by the per-year keys: 2 then 6 is 26, never refused.
      {kAltA, "AMORTIZATION SCREEN", "200000\t1/1/26\t6.5\t\t360\t\t", "26", 6, 54, 55, false, "26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " typed " + c.typed);
    TempWorkDir dir;
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", c.altKey, c.title, &error)) << error;
    t.Send(c.before);
    t.Settle();
    t.Send(c.typed);
    t.Settle();
    if (!c.refused) {
      t.Send("\t");
      t.Settle();
    }
    std::string cell = Cells(t, c.row, c.left, c.right);
    while (!cell.empty() && cell.front() == ' ') cell.erase(cell.begin());
    EXPECT_EQ(Trimmed(cell), c.shown);
    EXPECT_EQ(t.Cell(c.row, c.left).blink, c.refused);
    if (c.refused) {
      EXPECT_GT(t.Bells(), 0);
    }
  }
}

// With variable rates the first Effective Date shows "   XX   ": every way into the rate
// table lands on the True Rate beside it.
TEST(WorksheetKeysTerminal, TheCursorNeverRestsOnTheFromStartCell) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltP, "PRESENT VALUE SCREEN", &error)) << error;
  t.Send("v");
  ASSERT_TRUE(t.WaitForText(17, "XX")) << t.RowText(17);
  const std::pair<int, int> trueRate{17, 14};
  t.Send(kCtrlRight);  // block 1 to block 2
  t.Send(kCtrlRight);  // block 2 to the rate table
  t.Settle();
  EXPECT_EQ(t.Cursor(), trueRate);
  t.Send(kCtrlHome);
  t.Settle();
  EXPECT_EQ(t.Cursor(), trueRate);
  t.Send("5");
  t.Send(kDown);
  t.Send(kLeft);  // the second line's Effective Date
  t.Settle();
  EXPECT_EQ(t.Cursor(), (std::pair<int, int>{18, 5}));
  t.Send(kUp);
  t.Settle();
  EXPECT_EQ(t.Cursor(), trueRate);
}

TEST(WorksheetKeysTerminal, AClearedScreenComesBackWithAltBackspace) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send(kLoan);
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,264.14")) << t.RowText(6);

  t.Send(kCtrlZ);
  ASSERT_TRUE(t.WaitForText(25, " Screen cleared - Alt-Backspace brings it back.")) << t.RowText(25);
  EXPECT_EQ(t.RowText(6).find("200,000.00"), std::string::npos) << t.RowText(6);
  t.Send(kAltBackspace);
  ASSERT_TRUE(t.WaitForText(6, "1,264.14")) << t.RowText(6);
  t.Settle();
  EXPECT_NE(t.RowText(6).find("200,000.00"), std::string::npos) << t.RowText(6);
  EXPECT_EQ(Trimmed(t.RowText(25)), "  Settings:  360 Arr PrePd 1950 12perYr");

  // Dismissed, the cleared loan still comes back, from the Edit menu too.
  t.Send(kCtrlZ);
  ASSERT_TRUE(t.WaitForText(25, "Screen cleared"));
  t.Send(kEsc);
  t.Settle();
  t.Send(kAltE);
  ASSERT_TRUE(WaitForScreenText(t, "Undo clear    Alt-Bksp"));
  t.Send("\x1b[A\r");  // the last item, from the first
  ASSERT_TRUE(t.WaitForText(6, "1,264.14")) << t.RowText(6);

  // Once something changed, the old loan is gone for good.
  t.Send(kCtrlZ);
  ASSERT_TRUE(t.WaitForText(25, "Screen cleared"));
  t.Send(kEsc);
  t.Settle();  // an Esc with a key right behind it would be Alt and that key
  t.Send("5\t");
  t.Settle();
  t.Send(kAltBackspace);
  t.Settle();
  EXPECT_EQ(t.RowText(6).find("1,264.14"), std::string::npos) << t.RowText(6);
}

// The calculate key on a screen that lacks a value the computation needs says what it
// would have found; each screen names its own answer.
TEST(WorksheetKeysTerminal, TheCalculateKeySaysWhatItCannotFind) {
  struct Case {
    const char* altKey;
    const char* title;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {kAltA, "AMORTIZATION SCREEN", "200000\t\t6.5\t\t360",  // no loan date
       " Insufficient data on screen - no payment can be calculated."},
      {kAltM, "MORTGAGE SCREEN", "200000\t\t20",  // no term, no rate
       " Insufficient data on screen - no monthly total can be calculated."},
      {kAltR, "ARBITRARY LOAN SCREEN", "1000",  // no loan date, no payments
       " Insufficient data on screen - no balance can be calculated."},
      {kAltP, "PRESENT VALUE SCREEN", "1/1/27\t1000",  // no as-of date, no rate
       " Insufficient data on screen - no present value can be calculated."},
      {kAltN, "CHRONOLOGICAL SCREEN", "1/1/26\t1000",  // one line: nothing to carry it to
       " Insufficient data on screen - no principal can be calculated."},
      {kAltI, "INVESTMENT SCREEN", "1/1/26\t1000",  // money paid in, none taken out
       " Insufficient data on screen - no rate can be calculated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempWorkDir dir;
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", c.altKey, c.title, &error)) << error;
    t.Send(c.typed);
    t.Settle();
    t.Send("c");
    ASSERT_TRUE(t.WaitForText(25, c.message)) << t.RowText(25);
  }
}

TEST(WorksheetKeysTerminal, TheMemoryReportIsReachedByItsKey) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send(kAltU);
  ASSERT_TRUE(t.WaitForText(25, " Available memory: ")) << t.RowText(25);
  EXPECT_NE(t.RowText(25).find("   Largest single chunk: "), std::string::npos) << t.RowText(25);
}

// A message that offers the pop-up tools opens them with Alt-K and Alt-D, and stays up
// once they are closed.
TEST(WorksheetKeysTerminal, AMessageOpensThePopUpToolsAndStaysUp) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltM, "MORTGAGE SCREEN", &error)) << error;
  t.Send("200000\t\t20\t\t\t30\t6");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "959.28")) << t.RowText(6);
  t.Send("\x01");  // Ctrl-A: the APR at the loan's term, in a report that offers the tools
  ASSERT_TRUE(t.WaitForText(25, " Any key to return")) << t.RowText(25);
  const std::pair<const char*, const char*> tools[] = {{"\x1b" "k", "CALCULATOR"}, {"\x1b" "d", "January, 2026"}};
  for (const auto& [key, shows] : tools) {
    t.Settle();
    t.Send(key);
    ASSERT_TRUE(WaitForScreenText(t, shows)) << t.RowText(11);
    t.Settle();
    t.Send(kEsc);
    ASSERT_TRUE(t.WaitForText(25, " Any key to return")) << t.RowText(25);
    t.Settle();
    EXPECT_FALSE(AnyRowShows(t, shows));
  }
}

}  // namespace
}  // namespace kvx
