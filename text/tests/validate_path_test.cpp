/*
 * Runs ValidatePath on real directories and checks the returned path, the messages and what is
 * left on disk. The fixture makes a fresh temporary directory for each test, keeps its name with a
 * closing slash in dir, and removes it afterwards. EnterDir changes the current directory of the
 * whole process, which TearDown puts back.
 */
#include "text/validate_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fincore/recording_reporter.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

class ValidatePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "kvx-path-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    // ValidatePath returns paths with links resolved, so a temporary directory reached through a
    // link would not match its unresolved name.
    dir = fs::canonical(tmpl).string() + "/";
  }
  void TearDown() override {
    // Done before remove_all, so the process does not stand in the directory being removed. oldCwd
    // is empty unless EnterDir ran.
    if (!oldCwd.empty()) fs::current_path(oldCwd);
    fs::remove_all(dir);
  }
  void EnterDir() {
    oldCwd = fs::current_path();
    fs::current_path(dir);
  }
  std::string dir;
  fs::path oldCwd;
  RecordingReporter reporter;
  ScopedReporter scope{&reporter};
};

TEST_F(ValidatePathTest, AnExistingDirectoryComesBackFullEndingInSlash) {
  fs::create_directory(dir + "wp");
  for (std::string typed : {dir + "wp", dir + "wp/", "  " + dir + "wp  ", dir + "wp extra",
                            dir + "./x/../wp"}) {
    // The path "./x/../wp" resolves only if x exists. In later rounds it is already there and the
    // call changes nothing.
    fs::create_directory(dir + "x");
    PathCheck r = ValidatePath(typed);
    EXPECT_TRUE(r.ok) << typed;
    EXPECT_EQ(r.path, dir + "wp/") << typed;
  }
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_FALSE(fs::exists(dir + "wp/%"));  // the probe is gone
}

TEST_F(ValidatePathTest, RelativeAndEmptyPathsAreTakenFromTheCurrentDirectory) {
  fs::create_directory(dir + "ss");
  EnterDir();
  EXPECT_EQ(ValidatePath("ss").path, dir + "ss/");
  EXPECT_EQ(ValidatePath("").path, dir);
  EXPECT_EQ(ValidatePath("   ").path, dir);
  EXPECT_FALSE(fs::exists(dir + "%"));
}

TEST_F(ValidatePathTest, AnInvalidPathIsReportedAndReturnedAsGiven) {
  std::ofstream(dir + "plain.txt") << "x";
  // A missing directory gets past the lookup with ENOENT and fails when the probe is created;
  // below a plain file the lookup itself fails with ENOTDIR.
  for (std::string typed : {dir + "missing", dir + "plain.txt", dir + "missing/deeper/",
                            dir + "bad\x01name", std::string(81, 'a')}) {
    reporter.messages.clear();
    PathCheck r = ValidatePath("  " + typed + " ");
    EXPECT_FALSE(r.ok) << typed;
    EXPECT_EQ(r.path, "  " + typed + " ");
    ASSERT_EQ(reporter.messages.size(), 1u) << typed;
    EXPECT_EQ(reporter.messages[0], "Not a valid path: \"" + typed + "\" ");
  }
  EXPECT_FALSE(fs::exists(dir + "missing"));
}

TEST_F(ValidatePathTest, AFullPathLongerThanASettingHoldsIsRefused) {
  // The subtractions below are unsigned and would wrap to a huge count if dir were longer than 80.
  if (dir.size() > 70) GTEST_SKIP() << "temporary directory too deep: " << dir;
  std::string deep = dir + std::string(80 - dir.size(), 'd');  // 80 characters, 81 with "/"
  fs::create_directory(deep);
  EXPECT_FALSE(ValidatePath(deep).ok);
  // With the slash this makes exactly 80 characters, which still passes.
  std::string fits = dir + std::string(79 - dir.size(), 'f');
  fs::create_directory(fits);
  EXPECT_EQ(ValidatePath(fits).path, fits + "/");
}

TEST_F(ValidatePathTest, AUsersOwnPercentFileOrLinkIsNeverTouched) {
  std::ofstream(dir + "%") << "mine";
  EXPECT_TRUE(ValidatePath(dir).ok);
  std::ifstream in(dir + "%");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");

  fs::create_directory(dir + "l");
  fs::create_symlink(dir + "target", dir + "l/%");  // a dangling link
  // lstat sees the link itself, so the entry counts as present and nothing is created through it.
  EXPECT_TRUE(ValidatePath(dir + "l").ok);
  EXPECT_FALSE(fs::exists(dir + "target"));
  EXPECT_TRUE(fs::is_symlink(dir + "l/%"));
}

}  // namespace
}  // namespace kvx
