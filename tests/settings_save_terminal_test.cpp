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

}  // namespace
}  // namespace kvx
