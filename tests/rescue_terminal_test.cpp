// Unsaved worksheets outlive the program's end when it is told to stop or loses its
// terminal: the terminal is given back first, the worksheet is kept beside SETTINGS.%, and
// the next start offers it back.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

bool ScreenShows(const TerminalSession& t, const std::string& text) {
  for (const std::string& row : t.ScreenText())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// A loan typed and calculated, not saved.
void TypeLoan(TerminalSession& t) {
  t.Send("243400\t3/15/26\t5.25\t4/15/26\t348");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
}

TEST(Rescue, AHangUpKeepsTheUnsavedLoanAndTheNextStartBringsItBack) {
  TempWorkDir dir;
  const std::string rescue = dir.Path() + "/RESCUE.AMZ";
  {
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
    TypeLoan(t);
    t.Signal(SIGHUP);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
    EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
    EXPECT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "kalvix: the terminal hung up"); }, 2000));
  }
  ASSERT_TRUE(std::filesystem::exists(rescue));

  TerminalSession t;
  TerminalOptions o;
  o.env = {{"KALVIX_FRAME_MARK", "1"}, {"KALVIX_TODAY", "2026-03-01"}};
  o.workDir = dir.Path();
  std::string error;
  ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Unsaved work was kept when Kalvix last stopped: AMZ."); }))
      << t.RowText(25);
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Load the kept AMZ worksheet (Y/N) ?"); })) << t.RowText(25);
  t.Send("y");
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Kalvix Main Menu"); }));
  EXPECT_FALSE(std::filesystem::exists(rescue));
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  EXPECT_NE(t.RowText(6).find("243,400.00"), std::string::npos) << t.RowText(6);

  // Still unsaved work: leaving asks to save it.
  t.Send(kAltX);
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Exit to DOS (Y/N) ?"); }));
  t.Send("y");
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Save screen (Y/N) ?"); }));
  t.Send("n");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Rescue, ATerminateSignalWithNothingUnsavedKeepsNothingAndADeclinedOneIsRemoved) {
  TempWorkDir dir;
  {
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-03-01", &error)) << error;
    t.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/RESCUE.AMZ"));
  {
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error)) << error;
    TypeLoan(t);
    t.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status));
    EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
  }
  ASSERT_TRUE(std::filesystem::exists(dir.Path() + "/RESCUE.AMZ"));
  TerminalSession t;
  TerminalOptions o;
  o.env = {{"KALVIX_FRAME_MARK", "1"}, {"KALVIX_TODAY", "2026-03-01"}};
  o.workDir = dir.Path();
  std::string error;
  ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Unsaved work was kept"); }));
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Load the kept AMZ worksheet (Y/N) ?"); }));
  t.Send("n");
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Kalvix Main Menu"); }));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/RESCUE.AMZ"));
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Settle();
  EXPECT_EQ(t.RowText(6).find("1,363.29"), std::string::npos) << t.RowText(6);
  t.Send(kAltX);
  ASSERT_TRUE(t.WaitUntil([&] { return ScreenShows(t, "Exit to DOS (Y/N) ?"); }));
  t.Send("y");  // nothing unsaved: no save question
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace kvx
