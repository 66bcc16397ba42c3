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

const char* SignalText(int sig) { return sig == SIGHUP ? "kalvix: the terminal hung up" : "kalvix: terminated"; }

// Each run of a test keeps its settings, and so the rescued worksheets, in one config folder.
TerminalOptions WithConfigHome(const std::string& configHome) {
  TerminalOptions o;
  o.configHome = configHome;
  return o;
}

bool Rescued(const TempWorkDir& home) { return std::filesystem::exists(home.Path() + "/kalvix/RESCUE.AMZ"); }

// Starts kalvix in dir, types a loan when asked (calculated, not saved), and sends sig.
void RunAndStop(const std::string& dir, const std::string& configHome, bool withLoan, int sig) {
  TerminalSession t;
  std::string error;
  if (withLoan) {
    ASSERT_TRUE(StartOnScreen(t, dir, "2026-03-01", kAltA, "AMORTIZATION SCREEN", &error,
                              WithConfigHome(configHome)))
        << error;
    t.Send("243400\t3/15/26\t5.25\t4/15/26\t348");
    t.Settle();
    t.Send("c");
    ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  } else {
    ASSERT_TRUE(StartKalvix(t, WithConfigHome(configHome), dir, "2026-03-01", &error)) << error;
  }
  t.Signal(sig);
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
  EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
  EXPECT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, std::string(SignalText(sig))); }, 2000));
}

// Starts kalvix again in dir and answers the offer of the kept AMZ worksheet.
void StartAndAnswer(TerminalSession& t, const std::string& dir, const TempWorkDir& home, const char* answer) {
  TerminalOptions o = WithConfigHome(home.Path());
  o.env = {{"KALVIX_FRAME_MARK", "1"}, {"KALVIX_TODAY", "2026-03-01"}};
  o.workDir = dir;
  std::string error;
  ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Unsaved work was kept when Kalvix last stopped: AMZ."); }))
      << t.RowText(25);
  t.Send("\r");
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Load the kept AMZ worksheet (Y/N) ?"); })) << t.RowText(25);
  t.Send(answer);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Kalvix Main Menu"); }));
  EXPECT_FALSE(Rescued(home));
  t.Send(kAltA);
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  t.Settle();
}

// Leaves through the exit question; `unsaved` says whether the save question follows.
void Leave(TerminalSession& t, bool unsaved) {
  t.Send(kAltX);
  ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Exit to DOS (Y/N) ?"); }));
  t.Send("y");
  if (unsaved) {
    ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, "Save screen (Y/N) ?"); }));
    t.Send("n");
  }
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Rescue, AHangUpKeepsTheUnsavedLoanAndTheNextStartBringsItBack) {
  TempWorkDir dir, home;
  RunAndStop(dir.Path(), home.Path(), true, SIGHUP);
  ASSERT_TRUE(Rescued(home));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/RESCUE.AMZ")) << "kept beside SETTINGS.%";
  TerminalSession t;
  StartAndAnswer(t, dir.Path(), home, "y");
  ASSERT_TRUE(t.WaitForText(6, "1,363.29")) << t.RowText(6);
  EXPECT_NE(t.RowText(6).find("243,400.00"), std::string::npos) << t.RowText(6);
  Leave(t, true);  // still unsaved work: leaving asks to save it
}

TEST(Rescue, ATerminateSignalWithNothingUnsavedKeepsNothingAndADeclinedOneIsRemoved) {
  TempWorkDir dir, home;
  RunAndStop(dir.Path(), home.Path(), false, SIGTERM);
  EXPECT_FALSE(Rescued(home));
  RunAndStop(dir.Path(), home.Path(), true, SIGTERM);
  ASSERT_TRUE(Rescued(home));
  TerminalSession t;
  StartAndAnswer(t, dir.Path(), home, "n");
  EXPECT_EQ(t.RowText(6).find("1,363.29"), std::string::npos) << t.RowText(6);
  Leave(t, false);
}

}  // namespace
}  // namespace kvx
