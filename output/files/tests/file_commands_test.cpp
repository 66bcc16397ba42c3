/*
 * Drives the save-name prompt and the save and load commands as a user would. Keys and answers are
 * queued before the call that consumes them, so the order of the pushes is the script of the
 * dialogue. Results are read back from the returned path, the files in the temporary directory,
 * the recorded questions and the cell store.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>

#include "files_fixture.h"
#include "files/save_name_prompt.h"
#include "files/screen_file.h"
#include "screen_fill.h"
#include "worksheet/line_ops.h"

namespace kvx {
namespace {

// Keeps row 25 as it stood each time the program waited for a key.
class RowConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    // Taken before the event is handed over, so rows[0] shows the prompt before a key has changed
    // it.
    rows.push_back(Buffer().RowText(kScreenRows));
    return HeadlessConsole::ReadEvent();
  }
  std::vector<std::string> rows;
};

class FileCommands : public FilesFixture {
 protected:
  // The base must run first: it installs its own console and remembers the earlier one, which its
  // TearDown puts back. Installing con_ before it would leave the tests without their console.
  void SetUp() override {
    FilesFixture::SetUp();
    InstallConsole(&con_);
  }
  void TypeName(std::string_view name) {
    // Eight deletes empty the whole name field, so nothing of a remembered name is left behind the
    // typed one.
    for (int i = 0; i < 8; ++i) con_.PushKey(0, scan::kDel);
    con_.PushText(name);
    con_.PushKey(13, scan::kEnter);
  }
  RowConsole con_;
};

TEST_F(FileCommands, NameLineOffersTheLastNameAndTheExtension) {
  RememberScreenFileName(kAMZ, "LOAN");
  con_.PushKey(13, scan::kEnter);
  EXPECT_EQ(AskSaveName(kAMZ, false), dir_ + "LOAN.AMZ");
  ASSERT_FALSE(con_.rows.empty());
  // 41 characters: 29 of prompt, the name padded to 8, and 4 of extension.
  EXPECT_EQ(con_.rows[0].substr(0, 41), " Name to use for saved file: LOAN    .AMZ");
}

TEST_F(FileCommands, TakenNameAsksToOverwriteOrAppend) {
  struct Case {
    bool tagged;
    std::string file;
    std::string question;
  };
  const Case cases[] = {{false, "HOME.MTG", " Overwrite " + dir_ + "HOME.MTG [Y/N] ? "},
                        {true, "HOME.%M", " Append to " + dir_ + "HOME.%M [Y/N] ? "}};
  for (const Case& c : cases) {
    Write(c.file, {1, 2, 3});
    reporter_.questions.clear();
    // No sends the prompt round again, which is why two names are queued and the same question is
    // recorded twice.
    reporter_.answers = {YesNo::kNo, YesNo::kYes};
    TypeName("HOME");  // N: asked again
    TypeName("HOME");
    EXPECT_EQ(AskSaveName(kMTG, c.tagged), File(c.file));
    EXPECT_EQ(reporter_.questions, (std::vector<std::string>{c.question, c.question}));
    reporter_.answers = {YesNo::kEsc};
    TypeName("HOME");
    EXPECT_EQ(AskSaveName(kMTG, c.tagged), "");
  }
  // A file of 2 bytes or less is taken without a question.
  Write("TINY.MTG", {1, 2});
  reporter_.questions.clear();
  TypeName("TINY");
  EXPECT_EQ(AskSaveName(kMTG, false), File("TINY.MTG"));
  EXPECT_TRUE(reporter_.questions.empty());
  con_.PushKey(27, scan::kEsc);
  EXPECT_EQ(AskSaveName(kMTG, false), "");
}

TEST_F(FileCommands, SaveThenLoadThroughTheChooser) {
  FillScreen(kINV, false);
  const ScreenImage before = CaptureScreenImage(kINV);
  MarkDataChanged(kINV);
  TypeName("plan");
  EXPECT_TRUE(SaveScreenCommand(kINV, false));
  EXPECT_TRUE(Exists("PLAN.INV"));
  EXPECT_FALSE(ScreenUnsaved(kINV));
  ClearScreenData(kINV);
  con_.PushKey(13, scan::kEnter);  // the chooser starts on the last name
  EXPECT_TRUE(LoadScreenCommand(kINV, false));
  ExpectSameBlocks(before, CaptureScreenImage(kINV));
  con_.PushKey(27, scan::kEsc);
  EXPECT_FALSE(LoadScreenCommand(kINV, false));
}

TEST_F(FileCommands, TaggedLoadChoosesAmongTheEntriesOfTheFile) {
  FillScreen(kCHR, false);
  // The two entries differ in this cell, so its value tells which one was loaded.
  TheCellStore().Block(7).lines[0].cells[1].number = 1.0;
  ASSERT_TRUE(SaveScreenFile(File("BOOK.%C")));
  TheCellStore().Block(7).lines[0].cells[1].number = 2.0;
  ASSERT_TRUE(SaveScreenFile(File("BOOK.%C")));
  ClearScreenData(kCHR);
  con_.PushKey(13, scan::kEnter);   // the file
  con_.PushKey(0, scan::kRight);    // from the last entry round to the first
  con_.PushKey(13, scan::kEnter);
  EXPECT_TRUE(LoadScreenCommand(kCHR, true));
  EXPECT_EQ(ReadNumber(7, 1, 43).value, 1.0);
}

}  // namespace
}  // namespace kvx
