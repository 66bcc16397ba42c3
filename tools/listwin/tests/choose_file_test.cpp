/*
 * Runs the file chooser on real files in a temporary directory, with a headless console that
 * replays queued keys and a reporter that records messages and gives prepared answers. Keys and
 * answers have to be queued before the call to Choose, which returns once the list has closed. The
 * tests then look at the returned text, the files left on disk and the messages. The last test
 * calls the rename function directly.
 */
#include "listwin/choose_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/headless_console.h"
#include "fincore/recording_reporter.h"
#include "listwin/file_rename.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

class ChooseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X characters in place, so the pattern is a writable array.
    char pattern[] = "/tmp/kvx-chooser-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    // Names are appended to dir_ as they are, so it ends in a slash.
    dir_ += '/';
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    ResetSettingsInForce();
  }
  void TearDown() override {
    ResetWindowStack();
    // con_ dies with the fixture, so the earlier console is put back first.
    InstallConsole(previous_);
    std::filesystem::remove_all(dir_);
  }
  void Make(const std::string& name, const std::string& text = "x") const {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the chooser runs.
    std::ofstream(dir_ + name) << text;
  }
  std::string Text(const std::string& name) const {
    std::ifstream in(dir_ + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ + name); }
  std::string Choose(std::string_view ext = "AMZ", bool wholePath = true, std::string_view initial = "") {
    return ChooseFile(dir_ + std::string(initial), ext, "Worksheets", " keys", ListLook{}, wholePath);
  }
  void Rename(std::string_view newName) {
    con_.PushKey(18, 19);  // Ctrl-R
    // Eight Del keys empty a field holding a name of up to eight characters.
    for (int i = 0; i < 8; ++i) con_.PushKey(0, scan::kDel);
    con_.PushText(newName);
    con_.PushKey(13, scan::kEnter);
  }

  std::string dir_;
  HeadlessConsole con_;
  Console* previous_ = nullptr;
  RecordingReporter reporter_;
  // Declared after reporter_, so it is destroyed first and does not outlive the reporter it points
  // to.
  ScopedReporter scoped_{&reporter_};
};

TEST_F(ChooseFileTest, ListsOnlyTheExtensionAskedForSortedAndGivesThePath) {
  Make("ZED.AMZ");
  Make("alpha.amz");  // users' lower-case names are found too
  Make("NOTE.TXT");
  Make("TOOLONGNAME.AMZ");
  std::filesystem::create_directory(dir_ + "DIR.AMZ");
  // Capitals sort before small letters, so ZED is item 1 and alpha item 2; the three steps go to
  // 2, 1, 2.
  con_.PushKey(0, scan::kRight);
  con_.PushKey(0, scan::kRight);  // two items: back to the first
  con_.PushKey(0, scan::kRight);
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose(), dir_ + "alpha.amz");
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose("AMZ", false, "ZED"), "ZED");
}

TEST_F(ChooseFileTest, NoFilesAndTooManyFilesSaySo) {
  EXPECT_EQ(Choose(), "");
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kNoFilesText)});
  reporter_.messages.clear();
  for (int i = 0; i < 153; ++i) Make("F" + std::to_string(1000 + i) + ".AMZ");
  con_.PushKey(0, scan::kLeft);  // from the first item to the last one listed
  con_.PushKey(13, scan::kEnter);
  // F1000 to F1152 make 153 names; 152 are listed, so the last one is F1151.
  EXPECT_EQ(Choose("AMZ", false), "F1151");
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kTooManyFilesText)});
}

TEST_F(ChooseFileTest, DeletingTheOnlyFileEndsTheList) {
  Make("ONLY.AMZ");
  reporter_.answers = {YesNo::kYes};
  con_.PushKey(4, 32);  // Ctrl-D
  // No closing key is queued: the list ends by itself once its last item is removed.
  EXPECT_EQ(Choose(), "");
  EXPECT_FALSE(Exists("ONLY.AMZ"));
  EXPECT_EQ(reporter_.questions, std::vector<std::string>{"Delete " + dir_ + "ONLY.AMZ ? "});
  EXPECT_EQ(WindowLevel(), 0);
}

TEST_F(ChooseFileTest, DeleteKeepsTheSelectionNumberAndForgetsADeletedHeader) {
  Make("A.USR");
  Make("B.USR");
  Make("C.USR");
  SettingsInForce().headerName.Set("B");
  reporter_.answers = {YesNo::kNo, YesNo::kYes};
  con_.PushKey(0, scan::kRight);
  con_.PushKey(4, 32);  // N: nothing happens
  con_.PushKey(4, 32);  // Y: B goes, the selection stays on place 2, now C
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose("USR", false), "C");
  EXPECT_FALSE(Exists("B.USR"));
  EXPECT_TRUE(Exists("A.USR"));
  EXPECT_EQ(SettingsInForce().headerName.View(), "NONE");
}

TEST_F(ChooseFileTest, RenameNeverReplacesAnotherFile) {
  Make("OLD.AMZ", "old");
  Make("TAKEN.AMZ", "taken");
  con_.PushKey(0, scan::kRight);  // TAKEN is second
  con_.PushKey(0, scan::kRight);
  // The typed name is raised to TAKEN, which exists; the list stays open and Enter still gives
  // OLD.
  Rename("taken");
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose(), dir_ + "OLD.AMZ");
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kNameInUseText)});
  EXPECT_EQ(Text("OLD.AMZ"), "old");
  EXPECT_EQ(Text("TAKEN.AMZ"), "taken");
}

TEST_F(ChooseFileTest, RenameGivesTheNewNameInUpperCase) {
  Make("OLD.AMZ", "old");
  Rename("new1");
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose(), dir_ + "NEW1.AMZ");
  EXPECT_EQ(Text("NEW1.AMZ"), "old");
  EXPECT_FALSE(Exists("OLD.AMZ"));
  EXPECT_TRUE(reporter_.messages.empty());
  // Esc in the name field changes nothing.
  con_.PushKey(18, 19);
  // Esc closes the name field alone; the list is still open for Enter.
  con_.PushKey(27, scan::kEsc);
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(Choose(), dir_ + "NEW1.AMZ");
}

TEST_F(ChooseFileTest, RenameWithoutReplacingRefusesAnExistingName) {
  Make("A", "a");
  Make("B", "b");
  // The result is an errno value, with 0 for success.
  EXPECT_EQ(RenameWithoutReplacing(dir_ + "A", dir_ + "B"), EEXIST);
  EXPECT_EQ(Text("A"), "a");
  EXPECT_EQ(Text("B"), "b");
  EXPECT_EQ(RenameWithoutReplacing(dir_ + "A", dir_ + "C"), 0);
  EXPECT_EQ(Text("C"), "a");
}

}  // namespace
}  // namespace kvx
