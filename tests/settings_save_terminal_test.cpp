// What SETTINGS.% cannot take: a disk with no room left (the user is told, the program
// still ends normally and no half-written file is left behind), and a directory longer
// than a setting holds (said so, rather than called not valid).
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

TEST(SettingsSaveTerminal, AFullDiskSaysTheSettingsWereNotSaved) {
  TempWorkDir dir;
  TerminalSession t;
  // No file may grow past 512 bytes: the 798 bytes of the settings find no room, as on a
  // full disk (the write fails instead of the program being stopped).
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-01-05", &error,
                          {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" COLOR", ProgramPath()}))
      << error;
  t.Send(xterm::kAltX);
  ASSERT_TRUE(t.WaitForText(25, " Disk full.  Settings not saved.")) << t.RowText(25);
  t.Send("\r");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(SettingsSaveTerminal, ADirectoryTooLongForTheSettingsIsSaidToBeSo) {
  TempWorkDir dir;
  const std::string deep = dir.Path() + "/a-working-directory-well-down/in-a-tree-of-folders/with-long-names";
  std::filesystem::create_directories(deep);
  ASSERT_GT(deep.size(), 80u);
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, deep, "2026-01-05", xterm::kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("\x1b" "3");  // the directory settings
  ASSERT_TRUE(WaitForScreenText(t, "Path for word processor output:")) << t.RowText(6);
  t.Settle();
  t.Send(xterm::kDown);
  t.Send(".");  // the working directory, whose full path is too long
  t.Settle();
  t.Send("\x1b[21~");  // F10
  ASSERT_TRUE(t.WaitForText(25, " Path too long for the settings (at most 80 characters).")) << t.RowText(25);
}

}  // namespace
}  // namespace kvx
