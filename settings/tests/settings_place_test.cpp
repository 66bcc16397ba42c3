/*
 * Tests where settings are kept and how that folder comes into being. Environment variables and
 * the current directory belong to the whole process, so two small guard classes change them and
 * put them back when a test ends. The later tests start a session directly from a read result and
 * follow it through to the saved file.
 */
#include "settings/settings_place.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings_file.h"
#include "temp_dir.h"

namespace kvx {
namespace {

using test::TempDir;

// Sets or clears a variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. The name is
  // kept as a pointer and must outlive the object, as a string literal does.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs the test in dir, and back where it was afterwards.
class InDirectory {
 public:
  // The member is initialised before the body runs, so the old directory is recorded before the
  // change.
  explicit InDirectory(const std::string& dir) : here_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() { std::filesystem::current_path(here_); }

 private:
  std::filesystem::path here_;
};

unsigned ModeOf(const std::string& path) {
  // Zeroed first, so a path that cannot be read gives mode 0 and fails the comparison.
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(SettingsPlace, TheConfigFolderFollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg, home;
    std::string want;
  };
  const Case cases[] = {
      {"XDG_CONFIG_HOME", "/srv/cfg", "/home/ann", "/srv/cfg/kalvix/"},
      {"an empty one is unset", "", "/home/ann", "/home/ann/.config/kalvix/"},
      {"a relative one is ignored", "cfg", "/home/ann", "/home/ann/.config/kalvix/"},
      {"unset", std::nullopt, "/home/ann/", "/home/ann/.config/kalvix/"},
      {"nowhere", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are set in each round, so the real environment of the test run cannot affect
    // the result.
    EnvVar xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(ConfigDirectory(), c.want);
  }
}

TEST(SettingsPlace, AFileInTheCurrentDirectoryWinsOverTheConfigFolder) {
  TempDir work, config;
  EnvVar xdg("XDG_CONFIG_HOME", config.path());
  // Declared after the temporary directories and so destroyed first: the process leaves the work
  // directory before it is cleaned up.
  InDirectory in(work.path());
  EXPECT_EQ(SettingsPlaceOf(kSettingsFileName), config.path() + "kalvix/");
  work.Write("settings.%", {1, 2, 3});  // found whatever its case
  EXPECT_EQ(SettingsPlaceOf(kSettingsFileName), work.path());
  EXPECT_EQ(SettingsPlaceOf("PORTS.%"), config.path() + "kalvix/") << "each file is looked for on its own";
}

TEST(SettingsPlace, APrivateDirectoryIsMadeWithItsParentsAndNothingElseIsTouched) {
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(MakePrivateDirectory(dir.path() + "config/kalvix/"), 0);
  EXPECT_EQ(ModeOf(dir.path() + "config"), 0700u);
  EXPECT_EQ(ModeOf(dir.path() + "config/kalvix"), 0700u);
  EXPECT_EQ(ModeOf(dir.path()), 0755u) << "an existing parent keeps its mode";
  EXPECT_EQ(MakePrivateDirectory(dir.path() + "config/kalvix"), 0) << "already there";
  std::ofstream(dir.File("file")) << "x";
  // Making "file" gives EEXIST, but it is no directory, so the walk stops before kalvix. The next
  // check meets the same obstacle as the last part of the path.
  EXPECT_EQ(MakePrivateDirectory(dir.path() + "file/kalvix/"), ENOTDIR);
  EXPECT_EQ(MakePrivateDirectory(dir.path() + "file"), ENOTDIR);
}

// Settings kept in the config folder hold no output directory of their own: an empty or
// vanished one means wherever the program is started, so that no run pins its folder into
// the next run's settings.
TEST(SettingsPlace, InTheConfigFolderEmptyOutputPathsStayEmptyAndTheFirstSaveMakesTheFolder) {
  TempDir home, out;
  EnvVar xdg("XDG_CONFIG_HOME", home.path());
  const std::string config = ConfigDirectory();
  // Left at its initial state to stand for a missing file, with two paths set by hand: one
  // directory that does not exist and one that does.
  SettingsFileRead read;  // no file yet
  read.record.spreadsheetPath.Set(out.path() + "gone/");
  read.record.sparePath.Set(out.path());
  SettingsSession session;
  StartSettingsSession(session, read, config, "");
  EXPECT_TRUE(session.inConfigFolder);
  EXPECT_EQ(session.record.networkPath.View(), config) << "logs and safety copies go there";
  EXPECT_EQ(session.record.wordProcessorPath.View(), "");
  EXPECT_EQ(session.record.spreadsheetPath.View(), "");
  EXPECT_EQ(session.record.sparePath.View(), out.path()) << "a usable one is kept";
  EXPECT_FALSE(SettingsChanged(session));

  // No setting has changed, so this write comes from the missing file, and the save has to create
  // the folder first.
  EXPECT_EQ(SaveSettings(session, "").result, SettingsSaveResult::kWritten);
  EXPECT_EQ(ModeOf(home.path() + "kalvix"), 0700u);
  // Opened at the end, so tellg gives the file size.
  std::ifstream saved(config + "SETTINGS.%", std::ios::binary | std::ios::ate);
  EXPECT_EQ(static_cast<std::size_t>(saved.tellg()), kSettingsSize);
}

TEST(SettingsPlace, ASessionThatCannotSaveWritesNothing) {
  TempDir home;
  EnvVar xdg("XDG_CONFIG_HOME", home.path());
  SettingsSession session;
  StartSettingsSession(session, SettingsFileRead{}, ConfigDirectory(), "");
  session.cannotSave = true;
  // The changed basis and the missing file would each cause a write, so kUnchanged here shows that
  // cannotSave overrides both. The folder must not appear either.
  session.record.basis = 0;
  EXPECT_EQ(SaveSettings(session, "").result, SettingsSaveResult::kUnchanged);
  EXPECT_FALSE(std::filesystem::exists(home.path() + "kalvix"));
}

}  // namespace
}  // namespace kvx
