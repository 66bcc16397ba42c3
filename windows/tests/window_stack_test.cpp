/*
 * Checks that windows opened one over another give back the screen, cursor, text window and saved
 * position on closing, whether the saved images sit in memory or in swap files. OpenWindow saves
 * the state and CloseWindow undoes the latest level, so opens and closes must pair up. A
 * ScopedFreeMemory limits the memory the stack may count on while it is in scope, which forces new
 * levels into files. The fatal and position hooks outlive a test and write to g_fatal and
 * g_position, so the fixture clears them in TearDown.
 */
#include "windows/window_stack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "window_test_console.h"
#include "windows/memory_budget.h"
#include "windows/message_line.h"
#include "windows/swap_file.h"

namespace kvx {
namespace {

std::vector<std::string> g_fatal;
void RecordFatal(std::string_view text) { g_fatal.emplace_back(text); }

// The window stack reads this through SavePosition on opening and puts it back through
// RestorePosition on closing.
int g_position = 0;
int SavePosition() { return g_position; }
void RestorePosition(int p) { g_position = p; }

class WindowStackTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_fatal.clear();
    SetWindowFatalHook(RecordFatal);
  }
  void TearDown() override {
    SetWindowFatalHook(nullptr);
    SetWindowPositionHooks({});
    WindowTest::TearDown();
  }

  // Opens `levels` nested windows, scribbling into each, then closes them one by one and
  // checks that every close gives back exactly the screen, cursor and position before it.
  void OpenScribbleClose(int levels) {
    std::vector<std::array<uint8_t, kScreenImageBytes>> images;
    std::vector<std::pair<int, int>> cursors;
    // State i is recorded just before level i + 1 opens. Cursor, position and attribute differ
    // from level to level, so restoring the wrong level shows up.
    for (int i = 0; i < levels; ++i) {
      images.push_back(con.Buffer().Image());
      con.SetCursor(3 + i, 10 + i);
      cursors.emplace_back(3 + i, 10 + i);
      g_position = 100 + i;
      SetTextAttr(static_cast<uint8_t>(0x10 + i));
      ASSERT_TRUE(OpenWindow(5 + i, 2 + i, 60 - i, 20 - i));
      WriteText(1, 1, "level " + std::to_string(i + 1), 0x4E);
      con.Buffer().Put(25, 80, 'x', 0x1F);  // outside the window too
      // Spoils the position, so that closing must put back 100 + i rather than find it unchanged.
      g_position = -1;
    }
    for (int i = levels - 1; i >= 0; --i) {
      ASSERT_TRUE(CloseWindow());
      EXPECT_EQ(Differences(images[static_cast<size_t>(i)], con.Buffer().Image()),
                std::vector<std::string>{})
          << "after closing level " << i + 1;
      EXPECT_EQ(con.CursorRow(), cursors[static_cast<size_t>(i)].first);
      EXPECT_EQ(con.CursorCol(), cursors[static_cast<size_t>(i)].second);
      EXPECT_EQ(g_position, 100 + i);
    }
    EXPECT_EQ(WindowLevel(), 0);
  }
};

TEST_F(WindowStackTest, NestedWindowsRestoreTheScreenExactly) {
  SetWindowPositionHooks({SavePosition, RestorePosition});
  OpenScribbleClose(kMaxWindowLevel);
  EXPECT_TRUE(g_fatal.empty());
}

TEST_F(WindowStackTest, OpeningClearsTheWindowInTheTextAttributeOnly) {
  auto before = con.Buffer().Image();
  SetTextAttr(0x1E);
  ASSERT_TRUE(OpenWindow(10, 5, 20, 7));
  EXPECT_EQ(CurrentWindow(), (WindowRect{10, 5, 20, 7}));
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      bool inside = r >= 5 && r <= 7 && c >= 10 && c <= 20;
      // An image holds two bytes per cell, character then attribute, row by row: row 5, column 10
      // starts at 2 * (4 * 80 + 9) = 658.
      ScreenCell want = inside ? ScreenCell{' ', 0x1E}
                               : ScreenCell{before[2 * ((r - 1) * 80 + c - 1)],
                                            before[2 * ((r - 1) * 80 + c - 1) + 1]};
      ASSERT_EQ(con.Buffer().Get(r, c), want) << r << "," << c;
    }
  EXPECT_EQ(con.CursorRow(), 5);
  EXPECT_EQ(con.CursorCol(), 10);
}

TEST_F(WindowStackTest, SaveOnlyLevelKeepsTheWindowAndScreen) {
  SetWindow(3, 3, 30, 10);
  auto before = con.Buffer().Image();
  // Four zeros ask for a level that saves the state without setting or clearing a window.
  ASSERT_TRUE(OpenWindow(0, 0, 0, 0));
  EXPECT_EQ(con.Buffer().Image(), before);
  EXPECT_EQ(CurrentWindow(), (WindowRect{3, 3, 30, 10}));
  con.Buffer().Clear(0x70);
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(con.Buffer().Image(), before);
  EXPECT_EQ(CurrentWindow(), (WindowRect{3, 3, 30, 10}));
}

TEST_F(WindowStackTest, ClosingGivesBackTheTextWindowInForceBeforeOpening) {
  ASSERT_TRUE(OpenWindow(10, 10, 40, 12));
  SetWindow(10, 10, 40, 25);  // as a prompt box leaves it
  ASSERT_TRUE(OpenWindow(20, 2, 30, 4));
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(CurrentWindow(), (WindowRect{10, 10, 40, 25}));
  // CloseWindow gave back the bounds as SetWindow had changed them, down to row 25; RestoreWindow
  // goes back to those the level was opened with, down to row 12.
  RestoreWindow();
  EXPECT_EQ(CurrentWindow(), (WindowRect{10, 10, 40, 12}));
}

// A refused open still has to be matched by one close. That close returns true and leaves the
// eleven real levels alone, so callers can pair the two calls without looking at the result.
TEST_F(WindowStackTest, TwelfthLevelIsRefusedAndItsCloseUndoesOnlyTheRefusal) {
  for (int i = 0; i < kMaxWindowLevel; ++i) ASSERT_TRUE(OpenWindow(2, 2, 70, 20));
  WriteText(1, 1, "top level", 0x07);
  auto top = con.Buffer().Image();
  con.PushChar(' ');
  EXPECT_FALSE(OpenWindow(5, 5, 10, 10));
  EXPECT_EQ(WindowLevel(), kMaxWindowLevel);
  EXPECT_EQ(con.Buffer().Image(), top);  // the message line came and went
  EXPECT_EQ(con.PendingEvents(), 0u);    // the refusal was shown and waited for its key
  EXPECT_TRUE(CloseWindow());            // the caller's close of the refused level
  EXPECT_EQ(WindowLevel(), kMaxWindowLevel);
  EXPECT_EQ(con.Buffer().Image(), top);
  EXPECT_TRUE(CloseWindow());
  EXPECT_EQ(WindowLevel(), kMaxWindowLevel - 1);
}

TEST_F(WindowStackTest, ClosingAtLevelZeroOnlyShowsTheWindowingError) {
  auto before = con.Buffer().Image();
  // Copies row 25 at the moment input is awaited, since the error text is gone again by the time
  // CloseWindow returns.
  struct Watch : WindowTestConsole {
    InputEvent ReadEvent() override {
      row25 = Buffer().RowText(25);
      attr = Buffer().Get(25, 1).attr;
      return HeadlessConsole::ReadEvent();
    }
    std::string row25;
    uint8_t attr = 0;
  } watch;
  watch.Buffer().SetImage(before);
  InstallConsole(&watch);
  EXPECT_FALSE(CloseWindow());
  EXPECT_EQ(watch.row25, MessageLineText("Windowing error - please notify Corvanta. "));
  EXPECT_EQ(watch.attr, 0x4F);
  EXPECT_EQ(watch.Buffer().Image(), before);
  EXPECT_EQ(WindowLevel(), 0);
  // watch is a local, so con has to be installed again before it is destroyed.
  InstallConsole(&con);
}

TEST_F(WindowStackTest, LowMemorySavesThroughPrivateSwapFilesAndErasesThem) {
  ScopedFreeMemory budget(100);
  SetWindowPositionHooks({SavePosition, RestorePosition});
  auto base = con.Buffer().Image();
  ASSERT_TRUE(OpenWindow(5, 5, 50, 15));
  ASSERT_TRUE(LevelSwapped(0));
  std::string dir = SwapDirectory();
  ASSERT_FALSE(dir.empty());
  std::string file = dir + "TEMPSCR.0";
  struct stat st {};
  // lstat looks at the entry itself, so a symbolic link here would fail the regular file check.
  ASSERT_EQ(lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, kScreenImageBytes);
  ASSERT_EQ(stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  ASSERT_TRUE(OpenWindow(10, 10, 20, 12));
  EXPECT_EQ(access((dir + "TEMPSCR.1").c_str(), F_OK), 0);
  ASSERT_TRUE(CloseWindow());
  // Closing level 2 erases its own file; the directory stays for TEMPSCR.0 until level 1 closes.
  EXPECT_NE(access((dir + "TEMPSCR.1").c_str(), F_OK), 0);
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(Differences(base, con.Buffer().Image()), std::vector<std::string>{});
  EXPECT_NE(access(file.c_str(), F_OK), 0);
  EXPECT_NE(access(dir.c_str(), F_OK), 0);  // the private directory goes with its last file
  EXPECT_TRUE(SwapDirectory().empty());
}

TEST_F(WindowStackTest, AllElevenLevelsRestoreThroughSwapFiles) {
  ScopedFreeMemory budget(0);
  SetWindowPositionHooks({SavePosition, RestorePosition});
  OpenScribbleClose(kMaxWindowLevel);
  EXPECT_TRUE(g_fatal.empty());
  EXPECT_TRUE(SwapDirectory().empty());
}

// The buffer level 0 got while memory was free stays with it after the close, so it is used again
// under a budget of 0. Level 1 was not opened before and has to swap.
TEST_F(WindowStackTest, BuffersTakenOnceAreKeptWhenMemoryRunsShortLater) {
  ASSERT_TRUE(OpenWindow(1, 1, 10, 10));
  ASSERT_TRUE(CloseWindow());
  ScopedFreeMemory budget(0);
  ASSERT_TRUE(OpenWindow(1, 1, 10, 10));
  EXPECT_FALSE(LevelSwapped(0));
  ASSERT_TRUE(OpenWindow(1, 1, 10, 10));
  EXPECT_TRUE(LevelSwapped(1));
  ASSERT_TRUE(CloseWindow());
  ASSERT_TRUE(CloseWindow());
}

TEST_F(WindowStackTest, SwapFileFallsBackToThePrivateDirectoryInTheCurrentOne) {
  const char* old = std::getenv("TMPDIR");
  // Copied because setenv may overwrite or free the storage that getenv points to.
  std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", "/nonexistent-kalvix-dir", 1);
  ScopedFreeMemory budget(0);
  auto base = con.Buffer().Image();
  ASSERT_TRUE(OpenWindow(2, 2, 8, 8));
  std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(SwapDirectory().rfind(cwd + "/.kalvix-swap-", 0), 0u) << SwapDirectory();
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(con.Buffer().Image(), base);
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
}

TEST_F(WindowStackTest, NoMemoryAndNowhereToWriteStopsWithTheDiskError) {
  auto here = std::filesystem::current_path();
  // Worked out before TMPDIR changes, because temp_directory_path uses TMPDIR and throws if it is
  // not a directory. The process id keeps parallel runs apart.
  auto gone = std::filesystem::temp_directory_path() / ("kvx-gone-" + std::to_string(getpid()));
  const char* old = std::getenv("TMPDIR");
  std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", "/nonexistent-kalvix-dir", 1);
  std::filesystem::create_directory(gone);
  // The process must enter the directory before it is removed. It then stays in a directory
  // without a name, where no file can be created, so the fallback fails as well.
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);  // the current directory no longer takes files
  {
    ScopedFreeMemory budget(0);
    EXPECT_FALSE(OpenWindow(2, 2, 8, 8));
  }
  // Goes back before the checks, so that later tests do not start in a removed directory.
  std::filesystem::current_path(here);
  if (old != nullptr) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(g_fatal, std::vector<std::string>{"Error writing to disk.  Aborting..."});
  EXPECT_EQ(WindowLevel(), 0);
  EXPECT_EQ(con.Buffer().RowText(1, 1, 35), "Error writing to disk.  Aborting...");
  EXPECT_EQ(con.Buffer().RowText(2), std::string(80, ' '));
}

TEST_F(WindowStackTest, ASwapFileReplacedByALinkIsNotFollowedAndTheImageCountsAsLost) {
  ScopedFreeMemory budget(0);
  ASSERT_TRUE(OpenWindow(2, 2, 8, 8));
  std::string file = SwapDirectory() + "TEMPSCR.0";
  std::string decoy = SwapDirectory() + "decoy";
  {
    std::FILE* f = std::fopen(decoy.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The decoy is as long as a real image, so its size cannot give it away; the link itself has
    // to be refused.
    std::vector<char> junk(kScreenImageBytes, 'Z');
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
  }
  ASSERT_EQ(unlink(file.c_str()), 0);
  ASSERT_EQ(symlink(decoy.c_str(), file.c_str()), 0);
  EXPECT_FALSE(CloseWindow());
  EXPECT_EQ(g_fatal, std::vector<std::string>{"Windowing error - lost screen image."});
  EXPECT_EQ(con.Buffer().RowText(1, 1, 36), "Windowing error - lost screen image.");
  EXPECT_NE(con.Buffer().Get(5, 5).ch, 'Z');
  EXPECT_EQ(WindowLevel(), 0);
  unlink(decoy.c_str());
}

TEST_F(WindowStackTest, ReopenShowsAnEarlierImageAndClosingGivesBackTheCurrentOne) {
  auto worksheet = con.Buffer().Image();
  ASSERT_TRUE(OpenWindow(10, 10, 30, 12));
  WriteText(1, 1, "dialog", 0x70);
  auto dialog = con.Buffer().Image();
  // Opens a further level that saves the dialog, then shows the image saved at index 0, the
  // worksheet from before the first window.
  ASSERT_TRUE(ReopenWindow(0));
  EXPECT_EQ(WindowLevel(), 2);
  EXPECT_EQ(con.Buffer().Image(), worksheet);
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(con.Buffer().Image(), dialog);
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(con.Buffer().Image(), worksheet);
}

// Showing a swapped image must leave its file in place, because the last close still needs it to
// bring back the worksheet.
TEST_F(WindowStackTest, ReopenWorksFromASwappedLevel) {
  ScopedFreeMemory budget(0);
  auto worksheet = con.Buffer().Image();
  ASSERT_TRUE(OpenWindow(10, 10, 30, 12));
  ASSERT_TRUE(ReopenWindow(0));
  EXPECT_EQ(con.Buffer().Image(), worksheet);
  ASSERT_TRUE(CloseWindow());
  ASSERT_TRUE(CloseWindow());
  EXPECT_EQ(con.Buffer().Image(), worksheet);
  EXPECT_TRUE(g_fatal.empty());
}

}  // namespace
}  // namespace kvx
