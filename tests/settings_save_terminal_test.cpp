// SETTINGS.% on a disk that has no room left: the user is told, the program still ends
// normally and no half-written file is left behind.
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
  TerminalOptions o;
  o.env.push_back({"KALVIX_FRAME_MARK", "1"});
  o.env.push_back({"KALVIX_TODAY", "2026-01-05"});
  o.workDir = dir.Path();
  // No file may grow past 512 bytes: the 798 bytes of the settings find no room, as on a
  // full disk (the write fails instead of the program being stopped).
  std::string error;
  ASSERT_TRUE(t.Start({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" COLOR", ProgramPath()}, o, &error))
      << error;
  ASSERT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("Kalvix Main Menu") != std::string::npos) return true;
    return false;
  }, 10000));
  t.Send(xterm::kAltX);
  ASSERT_TRUE(t.WaitForText(25, " Disk full.  Settings not saved.")) << t.RowText(25);
  t.Send("\r");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace kvx
