// The header editor on a headless console, driven by keys: opening, the save dialog and
// its refusals, the file it writes and what printing then makes of it.
#include "headers/header_editor.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "capturing_console.h"
#include "fincore/reporter.h"
#include "print/output_engine.h"
#include "print/page_texts.h"
#include "windows/key_codes.h"
#include "windows/window_stack.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/topic_help.h"

namespace kvx {
namespace {

constexpr uint8_t kEdit = 0x1F, kStatus = 0x30;
constexpr KeyCode kF10{0, scan::kF10};
constexpr KeyCode kEnter{13, scan::kEnter};
constexpr KeyCode kEsc{27, scan::kEsc};

std::string g_helpTopic;

class HeaderEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-header-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    dir_ += '/';
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    ResetSettingsInForce();
    SettingsInForce().wordProcessorPath.Set(dir_);
    con_.SetInsertState(false);
  }
  void TearDown() override {
    ResetWindowStack();
    InstallConsole(previous_);
    SetTopicHelpHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Keys(std::string_view text) { con_.PushText(text); }
  void Key(KeyCode k) { con_.PushKey(k.ch, k.scan); }
  // A name typed into the file-name field over the name it offers, then Enter.
  void Name(std::string_view name) {
    for (int k = 0; k < 8; ++k) Key(KeyCode{0, scan::kDel});
    Keys(name);
    Key(kEnter);
  }
  std::optional<std::string> Edit(std::string_view name = "NONE") {
    return EditHeader(dir_, name, "USR", kEdit, kStatus);
  }
  void Put(const std::string& file, const std::string& text) { std::ofstream(dir_ + file, std::ios::binary) << text; }
  std::string Get(const std::string& file) {
    std::ifstream in(dir_ + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int Count(std::string_view text) const {
    int n = 0;
    for (const std::string& s : con_.shots) n += s.find(text) != std::string::npos;
    return n;
  }

  std::string dir_;
  CapturingConsole con_;
  Console* previous_ = nullptr;
};

std::string Lines(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += "line " + std::to_string(k) + "\n";
  return s;
}

TEST_F(HeaderEditorTest, TooManyLinesAreNotEdited) {
  Put("BIG.USR", Lines(25));
  Keys(" ");  // answers the message
  EXPECT_EQ(Edit("BIG"), std::nullopt);
  EXPECT_TRUE(con_.Showed("Too many lines.  Use your word processor to edit this header."));
  EXPECT_EQ(Get("BIG.USR"), Lines(25));
  EXPECT_EQ(WindowLevel(), 0);
  // Exactly 24 open.
  Put("FULL.USR", Lines(24));
  con_.shots.clear();
  EXPECT_EQ(Edit("FULL"), std::nullopt);
  EXPECT_FALSE(con_.Showed("Too many lines."));
  EXPECT_TRUE(con_.Showed("line 24"));
}

// A long line is announced once; it is cut only if the user saves.
TEST_F(HeaderEditorTest, LongLinesAreAnnouncedAndKeptUnlessSaved) {
  const std::string text = std::string(90, 'x') + "\n";
  Put("LONG.USR", text);
  Edit("LONG");
  EXPECT_EQ(Count("Lines longer than 80 characters are cut to 80 if you save this header."), 1);
  EXPECT_EQ(Get("LONG.USR"), text);
}

TEST_F(HeaderEditorTest, NoneStartsAsHeaderAndIsRefusedAsAName) {
  Keys("Title");
  Key(kF10);
  Keys("Y");
  // The field offers HEADER; NONE typed over it is refused and the name asked again.
  Name("NONE");
  Keys(" ");  // answers the message
  Name("MINE");
  EXPECT_EQ(Edit(), "MINE");
  EXPECT_TRUE(con_.Showed("   File name: HEADER  .USR"));
  EXPECT_TRUE(con_.Showed("NONE stands for no header: please give the header another name."));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "NONE.USR"));
  EXPECT_EQ(Get("MINE.USR"), "Title\n");
  EXPECT_EQ(SettingsInForce().headerName.Str(), "MINE");
}

// The overwrite question names the file; N asks for another name. The file found is the
// one on disk whatever its case: no second file differing only in case appears.
TEST_F(HeaderEditorTest, OverwriteAskedAndTheFileOnDiskReplaced) {
  Put("header.usr", "old\n");
  Put("OTHER.USR", "other\n");
  Keys("new ");
  Key(kF10);
  Keys("Y");
  Key(kEnter);  // HEADER
  Keys("N");    // not over header.usr
  Name("OTHER");
  Keys("Y");
  EXPECT_EQ(Edit("HEADER"), "OTHER");
  EXPECT_TRUE(con_.Showed("Overwrite " + dir_ + "HEADER.USR ? "));
  EXPECT_EQ(Get("header.usr"), "old\n");
  EXPECT_EQ(Get("OTHER.USR"), "new\n");  // typed over "old"

  con_.shots.clear();
  Keys("x");
  Key(kF10);
  Keys("Y");
  Key(kEnter);
  Keys("Y");
  EXPECT_EQ(Edit("HEADER"), "HEADER");
  EXPECT_EQ(Get("header.usr"), "xld\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 2);
}

// A save that cannot be written keeps the editor open with its text and the old file
// as it was; the name is asked again.
TEST_F(HeaderEditorTest, FailedSaveKeepsTheEditorOpen) {
  std::filesystem::create_directory(dir_ + "STUCK.USR");  // renaming onto a directory fails
  Keys("text");
  Key(kF10);
  Keys("Y");
  Name("STUCK");
  Keys("Y");  // overwrite
  Keys(" ");  // answers the error
  Key(kEsc);  // leaves the name prompt: back to the page
  Key(kEsc);
  Keys("N");  // close without saving
  EXPECT_EQ(Edit(), std::nullopt);
  const std::string error = "Error - cannot open file \"" + dir_ + "STUCK.USR\".";
  std::size_t shown = 0;
  while (shown < con_.shots.size() && con_.shots[shown].find(error) == std::string::npos) ++shown;
  ASSERT_LT(shown, con_.shots.size());
  // After it: the name again, then the page with its text.
  EXPECT_NE(con_.shots[shown + 1].find("   File name: STUCK"), std::string::npos);
  EXPECT_EQ(con_.shots[shown + 2].substr(0, 4), "text");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "STUCK.USR"));
  EXPECT_EQ(SettingsInForce().headerName.Str(), "NONE");
}

TEST_F(HeaderEditorTest, SaveWithEachDataScreenGoesToSav4each) {
  SettingsInForce().saveHeaderWithScreen = 1;
  Keys("Firm");
  Key(kF10);
  Keys("Y");
  EXPECT_EQ(Edit(), "SAV4EACH");
  EXPECT_EQ(Get("SAV4EACH.USR"), "Firm\n");
}

// The footer is edited like a header but never becomes the header in force.
TEST_F(HeaderEditorTest, FooterSavedWithoutBecomingTheHeader) {
  Put("FOOTER.USR", "old footer\n");
  Keys("New");
  Key(kF10);
  Keys("Y");
  Key(kEnter);  // FOOTER offered
  Keys("Y");
  EXPECT_EQ(Edit("FOOTER"), "FOOTER");
  EXPECT_EQ(Get("FOOTER.USR"), "New footer\n");
  EXPECT_EQ(SettingsInForce().headerName.Str(), "NONE");
}

// Keys that must neither hang nor leave the page: Ctrl-V on an empty row, Enter in insert
// mode on row 24 (refused with the tone), a click on row 25; F1 goes to the help hook.
TEST_F(HeaderEditorTest, KeysAtTheEdgesOfThePage) {
  SetTopicHelpHook([](std::string_view topic, HelpWindow) { g_helpTopic = topic; });
  Key(KeyCode{22, 47});  // Ctrl-V
  con_.PushMouse(25, 10, true);
  Keys("a");
  con_.SetInsertState(true);
  Key(FunctionKey(1));
  con_.PushMouse(24, 1, true);
  Keys("z");
  Key(kEnter);
  Key(kF10);
  Keys("Y");
  Key(kEnter);
  EXPECT_EQ(Edit(), "HEADER");
  EXPECT_EQ(g_helpTopic, "word processor");
  ASSERT_EQ(con_.Tones().size(), 1u);
  EXPECT_EQ(Get("HEADER.USR"), "a" + std::string(23, '\n') + "z\n");
  EXPECT_FALSE(con_.InsertState());  // switched off on closing
}

// A header saved, then printed: its plain lines head page 1, its "^" lines (with the page
// number) every later page.
TEST_F(HeaderEditorTest, SavedHeaderPrintsOnItsPages) {
  Keys("Monthly report");
  Key(KeyCode{3, 46});  // Ctrl-C
  Keys("^Page $PAGE");
  Key(KeyCode{3, 46});
  Key(kF10);
  Keys("Y");
  Key(kEnter);
  ASSERT_EQ(Edit(), "HEADER");

  OutputChannel out;
  MemorySink sink;
  out.kind = kToTextFile;
  out.sink = &sink;
  out.setup.pageLength = 0;
  out.setup.topMargin = 0;
  out.header = LoadHeaderLines();
  ASSERT_EQ(out.header.size(), 2u);
  ASSERT_TRUE(StartJob(out));
  ASSERT_TRUE(PrintLine(out, "body one"));
  ASSERT_TRUE(NextPage(out));
  ASSERT_TRUE(PrintLine(out, "body two"));
  const std::string title = std::string(32, ' ') + "Monthly report";
  const std::string page2 = std::string(35, ' ') + "Page 2";
  EXPECT_EQ(sink.data, title + "\nbody one\n" + page2 + "\nbody two\n");
}

}  // namespace
}  // namespace kvx
