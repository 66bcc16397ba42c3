/*
 * Checks the insert state and shift bits on a console fed by pushed keys, and that the terminal
 * back end declines a standard input that is no terminal.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "console/headless_console.h"
#include "console/terminal_console.h"

namespace kvx {
namespace {

TEST(Console, InsTogglesTheInsertStateAndKeysCarryTheirShiftBits) {
  HeadlessConsole c;
  EXPECT_FALSE(c.InsertState());
  c.PushExtended(scan::kIns);
  c.PushKey(0, scan::kCtrlLeft, kShiftCtrl);
  c.PushExtended(scan::kIns);
  // Pushing Ins changes nothing yet; the toggle comes when the event is read.
  c.ReadEvent();
  EXPECT_TRUE(c.InsertState());
  EXPECT_EQ(c.ShiftState(), 0x80);
  c.ReadEvent();
  EXPECT_EQ(c.ShiftState(), 0x80 | kShiftCtrl);
  c.ReadEvent();
  EXPECT_FALSE(c.InsertState());
  EXPECT_EQ(c.ShiftState(), 0);
  c.SetInsertState(true);
  EXPECT_EQ(c.ShiftState(), 0x80);
}

TEST(Console, TheTerminalBackEndRefusesWhatIsNotATerminal) {
  // Standard input from /dev/null: the back end gives a one-line reason, never a screen.
  const int saved = dup(STDIN_FILENO);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  dup2(null, STDIN_FILENO);
  std::string reason;
  std::unique_ptr<Console> c = OpenTerminalConsole(&reason);
  // Put back before the expectations, so the tests that follow have their own standard input
  // again.
  dup2(saved, STDIN_FILENO);
  close(null);
  close(saved);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(reason, "standard input is not a terminal");
}

}  // namespace
}  // namespace kvx
