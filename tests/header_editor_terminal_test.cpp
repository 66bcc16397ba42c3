// The header editor through the real program under a pseudo-terminal, in an empty
// directory: Ctrl-E on the amortization screen, a title and a continuation line centred,
// help over it, saved as HEADER, shown in the Settings menu and opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

constexpr const char* kCtrlC = "\x03";
constexpr const char* kCtrlE = "\x05";
constexpr const char* kF10 = "\x1b[21~";
constexpr const char* kAltS = "\x1b" "s";
constexpr const char* kStatus =
    " F1\u2219Help  F10\u2219Done  Ctrl-N\u2219Ins line  Ctrl-Y\u2219Del line  Ctrl-C\u2219Center line";

TEST(HeaderEditorTerminal, TitleAndContinuationLineSavedAsHeader) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send(kCtrlE);
  ASSERT_TRUE(t.WaitForText(25, kStatus)) << t.RowText(25);
  EXPECT_EQ(t.RowText(1), std::string(80, ' '));

  t.Send("Monthly report");
  t.Send(kCtrlC);
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 1, 33, 46) == "Monthly report"; })) << t.RowText(1);
  t.Settle();
  EXPECT_EQ(t.Cursor(), std::make_pair(2, 1));
  t.Send("^Page $PAGE");
  t.Send(kCtrlC);
  ASSERT_TRUE(t.WaitUntil([&] { return Cells(t, 2, 37, 46) == "Page $PAGE"; })) << t.RowText(2);
  EXPECT_EQ(Cells(t, 2, 1, 1), "^");

  // F1: the help page on word-processor files over the page, which comes back whole.
  t.Send("\x1bOP");
  ASSERT_TRUE(WaitForScreenText(t, "Word processor files"));
  t.Send(kEsc);
  t.Settle();  // a lone Esc, not the start of the next key's sequence
  ASSERT_TRUE(t.WaitForText(25, kStatus)) << t.RowText(25);
  EXPECT_EQ(Cells(t, 1, 33, 46), "Monthly report");
  EXPECT_EQ(Cells(t, 2, 37, 46), "Page $PAGE");

  t.Send(kF10);
  ASSERT_TRUE(t.WaitForText(25, " Save changes [ Y / N ] ? ")) << t.RowText(25);
  t.Send("y");
  ASSERT_TRUE(t.WaitForText(25, "   File name: HEADER  .USR")) << t.RowText(25);
  t.Send("\r");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);

  const std::string path = dir.Path() + "/HEADER.USR";
  ASSERT_TRUE(std::filesystem::exists(path));
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text, std::string(32, ' ') + "Monthly report\n^" + std::string(35, ' ') + "Page $PAGE\n");

  t.Send(kAltS);
  EXPECT_TRUE(WaitForScreenText(t, "Chg header file (\"HEADER\")    Ctrl-F"));
  t.Send(kEsc);
  t.Settle();
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
  t.Send(kCtrlE);
  ASSERT_TRUE(t.WaitForText(25, kStatus)) << t.RowText(25);
  EXPECT_EQ(Cells(t, 1, 33, 46), "Monthly report");
  EXPECT_EQ(Cells(t, 2, 37, 46), "Page $PAGE");
  // Nothing changed: Esc closes at once.
  t.Send(kEsc);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN")) << t.RowText(1);
}

}  // namespace
}  // namespace kvx
