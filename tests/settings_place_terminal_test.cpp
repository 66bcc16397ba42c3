// Where the settings live, through the real program: a folder without a SETTINGS.% of its
// own leaves them to the config folder, which the first save makes private to the user; a
// folder's own SETTINGS.% wins; a config folder that cannot be made costs the saving of the
// settings, said once, and nothing else.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TerminalOptions WithConfigHome(const std::string& configHome) {
  TerminalOptions o;
  o.configHome = configHome;
  return o;
}

// Leaves from the screen shown through Alt-X and, when asked, its exit question.
void Leave(TerminalSession& t) {
  t.Send(xterm::kAltX);
  t.Settle(200);
  if (t.Running() && AnyRowShows(t, "(Y/N) ?")) t.Send("y");
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status)) << t.RowText(25);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SettingsPlaceTerminal, AFirstRunSavesInAPrivateConfigFolderAndNothingWhereItRuns) {
  TempWorkDir work, home;
  const std::string config = home.Path() + "/config";  // made too, as the parent of kalvix/
  {
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartKalvix(t, WithConfigHome(config), work.Path(), "2026-01-05", &error)) << error;
    Leave(t);
  }
  EXPECT_EQ(FileBytes(config + "/kalvix/SETTINGS.%").size(), 798u);
  struct stat st;
  ASSERT_EQ(::stat((config + "/kalvix").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

// The basis of the settings in force shows on the status line of a loan screen.
bool ShowsBasis(TerminalSession& t, const std::string& basis) {
  return t.WaitForText(25, "  Settings:  " + basis);
}

TEST(SettingsPlaceTerminal, AFoldersOwnSettingsWinOverTheConfigFolders) {
  TempWorkDir work, home;
  {
    TerminalSession t;
    std::string error;
    ASSERT_TRUE(StartKalvix(t, WithConfigHome(home.Path()), work.Path(), "2026-01-05", &error)) << error;
    Leave(t);
  }
  const std::string inConfig = FileBytes(home.Path() + "/kalvix/SETTINGS.%");
  ASSERT_EQ(inConfig.size(), 798u);
  std::string own = inConfig;
  own[35] = 0;  // basis 365, where the config folder's says 360
  std::ofstream(work.Path() + "/SETTINGS.%", std::ios::binary) << own;

  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, work.Path(), "2026-01-05", xterm::kAltA, "AMORTIZATION SCREEN", &error,
                            WithConfigHome(home.Path())))
      << error;
  EXPECT_TRUE(ShowsBasis(t, "365")) << t.RowText(25);
  Leave(t);
  EXPECT_EQ(FileBytes(home.Path() + "/kalvix/SETTINGS.%"), inConfig) << "the config folder's is left alone";
  EXPECT_EQ(FileBytes(work.Path() + "/SETTINGS.%")[35], 0);
}

TEST(SettingsPlaceTerminal, AConfigFolderThatCannotBeMadeIsSaidOnceAndTheProgramRuns) {
  TempWorkDir work, home;
  struct Case {
    const char* name;
    std::string configHome;
    std::string reason;
  };
  std::ofstream(home.Path() + "/file") << "not a folder\n";
  std::vector<Case> cases = {{"below a file", home.Path() + "/file", "Not a directory"}};
  if (::geteuid() != 0) {  // the superuser writes into a read-only home all the same
    std::filesystem::create_directory(home.Path() + "/read-only");
    ::chmod((home.Path() + "/read-only").c_str(), 0500);
    cases.push_back({"a read-only home", home.Path() + "/read-only/.config", "Permission denied"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession t;
    TerminalOptions o = WithConfigHome(c.configHome);
    o.env = {{"KALVIX_FRAME_MARK", "1"}, {"KALVIX_TODAY", "2026-01-05"}};
    o.workDir = work.Path();
    std::string error;
    ASSERT_TRUE(t.Start({ProgramPath(), "COLOR"}, o, &error)) << error;
    const std::string told = "Settings will not be saved: " + c.configHome + "/kalvix/: " + c.reason + ".";
    ASSERT_TRUE(t.WaitUntil([&] { return AnyRowShows(t, told); })) << t.RowText(25);
    t.Send("\r");
    ASSERT_TRUE(WaitForScreenText(t, "Kalvix Main Menu")) << t.RowText(25);
    t.Send(xterm::kAltA);
    ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
    EXPECT_TRUE(ShowsBasis(t, "360")) << "the built-in settings: " << t.RowText(25);
    t.Send(xterm::kAltX);
    t.Settle(200);
    EXPECT_FALSE(AnyRowShows(t, "Settings will not")) << "said once, not again on the way out";
    if (t.Running() && AnyRowShows(t, "(Y/N) ?")) t.Send("y");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(&status)) << t.RowText(25);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(work.Path() + "/SETTINGS.%"));
  }
  ::chmod((home.Path() + "/read-only").c_str(), 0700);
}

}  // namespace
}  // namespace kvx
