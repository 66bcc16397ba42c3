// The menus of the real program under a pseudo-terminal: a press on the bar opens a menu,
// the terminal reports the pointer's motion while the button is held, and letting go over
// an item chooses it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalvix_session.h"

namespace kvx {
namespace {

// An xterm SGR report of the pointer moving with the left button held.
std::string LeftDragTo(int row, int col) {
  return "\x1b[<32;" + std::to_string(col) + ";" + std::to_string(row) + "M";
}

TEST(MenusTerminal, PressOnTheBarThenDragChoosesAnItem) {
  TempWorkDir dir;
  TerminalSession t;
  TerminalOptions o;
  o.env.push_back({"KALVIX_FRAME_MARK", "1"});
  o.env.push_back({"KALVIX_TODAY", "2026-01-05"});
  o.workDir = dir.Path();
  std::string error;
  ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
  ASSERT_TRUE(t.WaitForText(3, "Kalvix Main Menu", 10000)) << t.RowText(3);
  t.Send("\x1b" "a");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Settle();
  EXPECT_EQ(t.MouseMode(), 1) << "presses only while no menu is open";

  t.SendMouse(1, 29, true);  // press on "Windows" and hold
  ASSERT_TRUE(t.WaitForText(3, "Mortgage       Alt-M")) << t.RowText(3);
  t.Settle();
  EXPECT_EQ(t.MouseMode(), 2) << "motion is reported while the menu is open";
  t.Send(LeftDragTo(2, 29));
  t.Send(LeftDragTo(3, 30));
  t.Settle();
  EXPECT_EQ(t.Cell(3, 30).bg, 0) << "the item under the pointer is highlighted";
  t.SendMouse(3, 30, false);
  ASSERT_TRUE(t.WaitForText(1, "MORTGAGE SCREEN")) << t.RowText(1);
  t.Settle();
  EXPECT_EQ(t.MouseMode(), 1) << "motion reporting ends with the menu";

  t.Send("\x1b" "x");
  ASSERT_TRUE(t.WaitForText(12, "Exit to DOS"));
  t.Send("y");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The messages also reach standard error, which a terminal user sees after the program's
// own screen has gone.
TEST(MenusTerminal, MissingSupportFilesEndWithAFailureStatus) {
  TempWorkDir dir;
  TerminalSession t;
  TerminalOptions o;
  o.env.push_back({"KALVIX_FRAME_MARK", "1"});
  o.workDir = dir.Path();
  std::string error;
  ASSERT_TRUE(t.Start({ProgramPath(), "COLOR", "=" + dir.Path()}, o, &error)) << error;
  ASSERT_TRUE(t.WaitForText(4, "Please tell me where these files are:", 10000)) << t.RowText(4);
  t.Send(dir.Path() + "\r");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  t.Settle();
  // Both console lines, on the terminal's own screen once the program's has gone.
  const std::vector<std::string> screen = t.ScreenText();
  size_t first = screen.size();
  for (size_t r = 0; r < screen.size(); ++r)
    if (screen[r].rfind("kalvix: Support files not found.", 0) == 0) first = r;
  ASSERT_LT(first + 1, screen.size()) << "no line telling of the missing support files";
  EXPECT_EQ(screen[first + 1].rfind("Append correct path to command line, immediately preceded by \"=\", and try again.", 0), 0u)
      << screen[first + 1];
}

}  // namespace
}  // namespace kvx
