// Start-up: the command line, the search for the support directory, the settings read
// before anything is written, the pop-up letter and the display setting, and the start
// screen bypass of the whole program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/recording_reporter.h"
#include "settings/settings_file.h"
#include "shell/key_loop.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "windows/attributes.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

class CapturingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenLines());
    return HeadlessConsole::ReadEvent();
  }
  std::vector<std::vector<std::string>> shots;
};

// A root with the settings directory work/ (the current directory) and the program in
// bin/, so that bin/, share/kalvix/ and support/ are the places beside the program.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = InstallConsole(&console_);
    char tmpl[] = "/tmp/kvx-start-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    here_ = fs::current_path();
    for (const char* d : {"work", "bin", "share/kalvix", "support", "Files/KalvixData"})
      fs::create_directories(root_ + "/" + d);
    fs::current_path(root_ + "/work");
  }
  void TearDown() override {
    InstallConsole(old_);
    fs::current_path(here_);
    fs::remove_all(root_);
  }
  std::string Dir(const std::string& d) const { return root_ + "/" + d + "/"; }
  void Put(const std::string& file) const {
    const fs::path path = root_ + "/" + file;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "ours";
  }
  std::string Program() const { return root_ + "/bin/kalvix"; }
  StartUpResult Start(std::vector<std::string> args) { return StartUpCommandLine(args, Program()); }
  // Writes SETTINGS.% as a user's earlier run left it.
  void WriteSettings(const SettingsRecord& record, const std::string& supportDir) const {
    SettingsSession s;
    s.record = record;
    s.mustWrite = true;
    ASSERT_EQ(SaveSettings(s, supportDir).result, SettingsSaveResult::kWritten);
  }
  static std::vector<char> FileBytes() {
    std::ifstream in("SETTINGS.%", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool Showed(const std::string& text) const {
    for (const auto& shot : console_.shots)
      for (const std::string& line : shot)
        if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string root_;
  fs::path here_;
  CapturingConsole console_;
  Console* old_ = nullptr;
};

// A directory whose full path runs past the 80 characters a setting holds.
constexpr const char* kDeepDir = "a-support-directory-well-down/in-a-tree-of-folders/with-long-names/and-more";
constexpr const char* kDeepHelp = "a-support-directory-well-down/in-a-tree-of-folders/with-long-names/and-more/HELP.%";

TEST_F(StartUp, SupportDirectoryIsFoundInItsOrder) {
  struct Case {
    const char* what;
    std::vector<const char*> files;  // support files laid out before the start
    std::string arg;                 // "" none; "=" ... given
    const char* stored;              // the directory SETTINGS.% recorded, or null
    const char* expected;
  };
  const Case cases[] = {
      {"beside the program", {"bin/HELP.%", "share/kalvix/HELP.%"}, "", nullptr, "bin"},
      {"an installed copy, EXAMPLES.% alone", {"share/kalvix/EXAMPLES.%"}, "", nullptr, "share/kalvix"},
      {"the build tree", {"support/help.%"}, "", nullptr, "support"},
      {"the recorded directory first", {"bin/HELP.%", "Files/KalvixData/HELP.%"}, "", "Files/KalvixData", "Files/KalvixData"},
      {"'=' keeps its case, no slash needed", {"bin/HELP.%", "Files/KalvixData/EXAMPLES.%"}, "=%/Files/KalvixData", nullptr, "Files/KalvixData"},
      {"'=' longer than a setting holds", {"bin/HELP.%", kDeepHelp}, std::string("=%/") + kDeepDir, nullptr, kDeepDir},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (const char* f : c.files) Put(f);
    if (c.stored != nullptr) WriteSettings(DefaultSettings(), Dir(c.stored));
    std::string arg = c.arg;
    if (const size_t p = arg.find('%'); p != std::string::npos) arg.replace(p, 1, root_);
    const StartUpResult r = Start(arg.empty() ? std::vector<std::string>{"COLOR"} : std::vector<std::string>{"COLOR", arg});
    EXPECT_FALSE(r.exitRequested) << c.what;
    EXPECT_EQ(r.supportDir, Dir(c.expected)) << c.what;
  }
}

TEST_F(StartUp, InvalidPathIsReportedAndTheSearchGoesOn) {
  Put("bin/HELP.%");
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  const StartUpResult r = Start({"=/nonexistent/kalvix"});
  ASSERT_EQ(reporter.messages.size(), 1u);
  EXPECT_EQ(reporter.messages[0], "Not a valid path: \"/nonexistent/kalvix\" ");
  EXPECT_EQ(r.supportDir, Dir("bin"));
}

TEST_F(StartUp, TypedPathWithoutSeparatorIsAccepted) {
  Put("Files/KalvixData/HELP.%");
  console_.PushText(root_ + "/Files/KalvixData");
  console_.PushKey(13, 28);
  const StartUpResult r = Start({});
  EXPECT_TRUE(Showed("Network path \"\" not found.")) << "the prompt was shown";
  EXPECT_TRUE(Showed("Please tell me where these files are: "));
  EXPECT_FALSE(r.exitRequested);
  EXPECT_EQ(r.supportDir, Dir("Files/KalvixData"));
}

TEST_F(StartUp, SupportFilesMissingTwiceEndsWithAFailure) {
  Put("bin/README");
  console_.PushText(root_ + "/Files");
  console_.PushKey(13, 28);
  testing::internal::CaptureStderr();
  const StartUpResult r = Start({"=" + root_ + "/bin"});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(r.exitRequested);
  EXPECT_NE(r.exitStatus, 0);
  EXPECT_NE(err.find("Support files not found."), std::string::npos) << err;
  EXPECT_NE(err.find("\nAppend correct path to command line, immediately preceded by \"=\", and try again.\n"),
            std::string::npos) << err;
  const std::vector<std::string> screen = console_.ScreenLines();
  EXPECT_EQ(screen[0].rfind("Network path \"" + root_ + "/bin\" not found.", 0), 0u) << screen[0];
  EXPECT_EQ(screen[5].rfind("Support files not found.", 0), 0u);
  EXPECT_EQ(screen[6].rfind("Append correct path to command line, immediately preceded by \"=\", and try again.", 0), 0u);
  EXPECT_FALSE(fs::exists("SETTINGS.%")) << "nothing is written on the way out";
}

// The pop-up letter is applied to the settings read from the file: only its scan code
// changes, and the file is written only when the letter is a new one.
TEST_F(StartUp, PopUpLetterChangesOnlyTheStoredScanCode) {
  Put("bin/HELP.%");
  SettingsRecord mine = DefaultSettings();
  mine.basis = 1;
  mine.commas = 1;
  mine.displayMode = 1;
  mine.headerName.Set("OFFICE");
  mine.lastScreen = 4;
  mine.popUpShiftMask = 8;
  // Directories a run would fill in anyway, given as a user's file has them.
  mine.sparePath.Set(Dir("work"));
  mine.wordProcessorPath.Set(Dir("work"));
  mine.spreadsheetPath.Set(Dir("Files"));
  WriteSettings(mine, Dir("bin"));
  const std::vector<char> before = FileBytes();
  ASSERT_EQ(before.size(), kSettingsSize);

  struct Case { std::vector<std::string> args; uint8_t scan; bool popup; };
  const Case cases[] = {
      {{"@"}, 25, true},           // "@" last: pop-up on, the letter stays P
      {{"COLOR", "@p"}, 25, true},  // the letter already kept
      {{"@Q"}, 16, true},
      {{"e"}, 25, false},
  };
  for (const Case& c : cases) {
    std::ofstream("SETTINGS.%", std::ios::binary).write(before.data(), static_cast<std::streamsize>(before.size()));
    const StartUpResult r = Start(c.args);
    EXPECT_EQ(r.popup, c.popup);
    EXPECT_EQ(TheKeyLoop().popupMode, c.popup);
    EXPECT_EQ(r.settings.record.popUpScanCode, c.scan);
    std::vector<char> expected = before;
    expected[50] = static_cast<char>(c.scan);
    const std::vector<char> after = FileBytes();
    ASSERT_EQ(after.size(), expected.size());
    for (size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(int(uint8_t(after[i])), int(uint8_t(expected[i]))) << "byte " << i << " with " << c.args.back();
  }
  TheKeyLoop().popupMode = false;
}

TEST_F(StartUp, DisplaySettingThenMForceTheColours) {
  Put("bin/HELP.%");
  struct Case { uint8_t mode; bool detected; std::vector<std::string> args; bool colour; };
  const Case cases[] = {
      {0, true, {}, true},  {0, false, {}, false},  // DEF keeps what was detected
      {1, false, {}, true}, {2, true, {}, false},
      {0, true, {"M"}, false}, {1, true, {"COLOR", "m"}, false},
  };
  for (const Case& c : cases) {
    SettingsRecord record = DefaultSettings();
    record.displayMode = c.mode;
    WriteSettings(record, Dir("bin"));
    SetColorDisplay(c.detected);
    Start(c.args);
    EXPECT_EQ(ColorDisplay(), c.colour) << "display " << int(c.mode) << " detected " << c.detected;
  }
  SetColorDisplay(true);
}

// The bypass opens the screen used last; with none recorded the start screen shows.
TEST_F(StartUp, BypassOpensTheLastScreenWhenThereIsOne) {
  Put("bin/HELP.%");
  struct Case { uint8_t last; const char* firstShown; int row; };
  const Case cases[] = {{3, "MORTGAGE SCREEN", 1}, {0, "Kalvix Main Menu", 3}};
  for (const Case& c : cases) {
    SettingsRecord record = DefaultSettings();
    record.bypassStartScreen = 1;
    record.lastScreen = c.last;
    WriteSettings(record, Dir("bin"));
    console_.shots.clear();
    console_.PushKey(28, 43);                 // Ctrl-\ (on a worksheet)
    console_.PushExtended(45, kShiftAlt);     // Alt-X
    console_.PushExtended(45, kShiftAlt);
    RunSession({"COLOR"}, Program());
    ASSERT_FALSE(console_.shots.empty());
    EXPECT_NE(console_.shots[0][static_cast<size_t>(c.row - 1)].find(c.firstShown), std::string::npos)
        << c.firstShown;
  }
}

}  // namespace
}  // namespace kvx
