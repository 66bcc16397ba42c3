// The exit question hands Y over to the save dialog of the data-screen files: a save that
// fails must leave the old file byte-identical, keep the screen's unsaved mark, say so,
// and keep the program running.
#include <gtest/gtest.h>

#if __has_include("output/file_commands.h")
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/headless_console.h"
#include "fincore/recording_reporter.h"
#include "files/file_commands.h"
#include "files/screen_file.h"
#include "files/screen_file_format.h"
#include "shell/exit_prompts.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

// Each test starts with one line saved in WORK.CHR and three lines in memory marked as changed, so
// comparing the file with old_ tells whether the exit save rewrote it.
class ExitSave : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-exit-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    // The slash is needed because file names are appended to dir_ by plain concatenation.
    dir_ += '/';
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    ResetCellStore();
    ResetSettingsInForce();
    ResetWorksheetFlags();
    // The name typed later carries no directory, so this setting decides where the save goes; one
    // test redirects it to make the save fail.
    SettingsInForce().networkPath.Set(dir_);
    RegisterFileCommands(TheFeatureHooks());
    TheCursor().screen = kCHR;
    TheKeyLoop().screen = kCHR;
    TheKeyLoop().popupMode = false;
    TheCellStore().Block(7).lines.resize(1);
    ASSERT_TRUE(SaveScreenFile(dir_ + "WORK.CHR"));
    // Read before the block grows, so old_ holds the bytes of the one-line file.
    old_ = Read();
    TheCellStore().Block(7).lines.resize(3);
    MarkDataChanged(kCHR);
  }
  void TearDown() override {
    ResetWindowStack();
    // con_ dies with the fixture, so the earlier console must be back in place before that.
    InstallConsole(previous_);
    std::filesystem::remove_all(dir_);
  }
  std::vector<char> Read() const {
    std::ifstream in(dir_ + "WORK.CHR", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Y to exit, Y to save, the name WORK; the overwrite question is the reporter's.
  void AnswerExitAndSave() {
    con_.PushChar('Y');
    con_.PushChar('Y');
    for (int i = 0; i < 8; ++i) con_.PushKey(0, scan::kDel);
    con_.PushText("WORK");
    con_.PushKey(13, scan::kEnter);
    reporter_.answers = {YesNo::kYes};
  }

  std::string dir_;
  std::vector<char> old_;
  HeadlessConsole con_;
  Console* previous_ = nullptr;
  RecordingReporter reporter_;
  // Declared after reporter_, so it is destroyed first and does not outlive the reporter it points
  // to.
  ScopedReporter scoped_{&reporter_};
};

TEST_F(ExitSave, FailedWriteKeepsTheFileTheMarkAndTheProgram) {
  AnswerExitAndSave();
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
  // afterwards. With SIGXFSZ ignored, a write past 60 bytes fails with an error instead of killing
  // the test program.
  struct rlimit tiny = saved;
  tiny.rlim_cur = 60;  // the new file is larger: its write fails
  ::setrlimit(RLIMIT_FSIZE, &tiny);
  const bool quit = ExitPrompt();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(quit);
  EXPECT_EQ(Read(), old_);
  EXPECT_TRUE(ScreenUnsaved(kCHR));
  ASSERT_FALSE(reporter_.messages.empty());
  EXPECT_EQ(reporter_.messages.back(), kNotSavedText);
  EXPECT_EQ(WindowLevel(), 0);
}

TEST_F(ExitSave, MissingDirectoryKeepsTheProgram) {
  AnswerExitAndSave();
  // This directory is not created, so the save has nowhere to write and the single message
  // expected below is the one about the directory.
  SettingsInForce().networkPath.Set(dir_ + "gone/");
  EXPECT_FALSE(ExitPrompt());
  EXPECT_TRUE(ScreenUnsaved(kCHR));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{std::string(kInvalidDirectoryText)});
}

TEST_F(ExitSave, SuccessfulSaveQuits) {
  AnswerExitAndSave();
  EXPECT_TRUE(ExitPrompt());
  EXPECT_FALSE(ScreenUnsaved(kCHR));
  EXPECT_NE(Read(), old_);
}

}  // namespace
}  // namespace kvx

#else
TEST(ExitSave, NeedsTheFilesLibrary) { GTEST_SKIP() << "kvx_output is not linked into the shell yet"; }
#endif
