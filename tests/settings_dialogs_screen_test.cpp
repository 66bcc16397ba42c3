// The settings dialogs as the user drives them on the amortization screen: keys into the
// key loop, Alt-1, Alt-3 and Alt-4 opening the dialogs, F10 keeping and Esc putting back,
// the settings saved after a change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "kalvix_session.h"
#include "amortization/amz_screen.h"
#include "files/file_places.h"
#include "settings/settings_file.h"
#include "settings_ui/computational_dialog.h"
#include "settings_ui/directory_dialog.h"
#include "settings_ui/display_dialog.h"
#include "shell/settings_dialog_wiring.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/topic_help.h"
#include "worksheet_screen_fixture.h"

namespace kvx {
namespace {

constexpr ColumnId kAmzRate = 52;
constexpr uint8_t kF10 = 68, kAlt1 = 120, kAlt3 = 122, kAlt4 = 123;

class SettingsDialogsScreen : public WorksheetScreenTest {
 protected:
  SettingsDialogsScreen() : WorksheetScreenTest(kAMZ, &RegisterAmzScreen) {}
  void SetUp() override {
    WorksheetScreenTest::SetUp();
    session_.settingsDir = dir_.Path() + "/";
    session_.record = SettingsInForce();
    session_.savedCopy = SettingsInForce();
    WireSettingsDialogs(session_);
    SetSupportDirectory(dir_.Path() + "/");
  }
  void TearDown() override {
    TheFeatureHooks() = FeatureHooks{};
    WorksheetScreenTest::TearDown();
  }
  void Down(int n) {
    for (int i = 0; i < n; ++i) con_.PushKey(0, 80);
  }
  void Up(int n) {
    for (int i = 0; i < n; ++i) con_.PushKey(0, 72);
  }
  void F10() { con_.PushKey(0, kF10); }
  void Esc() { con_.PushKey(27, 1); }
  // Opens a dialog through the key loop with the keys already pushed after it.
  void Open(uint8_t altScan) {
    std::deque<InputEvent> rest;
    while (con_.PendingEvents() > 0) rest.push_back(con_.ReadEvent());
    con_.PushKey(0, altScan);
    for (const InputEvent& e : rest) con_.PushEvent(e);
    con_.shots.clear();
    HandleKey();
  }
  bool SettingsFileWritten() const {
    return std::filesystem::exists(dir_.Path() + "/SETTINGS.%");
  }

  TempWorkDir dir_;
  SettingsSession session_;
};

// Every value key of the computational rows, from the built-in settings.
TEST_F(SettingsDialogsScreen, ComputationalValueKeys) {
  struct Case {
    int row;
    const char* keys;
    const char* shown;
  } cases[] = {
      {1, "30", " 30"}, {1, "x", " 50"},
      {2, "12", " 12"}, {2, "52", " 52"}, {2, "24", " 24"}, {2, "26", " 26"}, {2, "C", "CAN"}, {2, "D", "DAY"},
      {3, "12", " 12"}, {3, "10", " 10"}, {3, "21", "  1"}, {3, "3A", "ANN"}, {3, "C", "CNT"}, {3, "30", "  3"},
      {4, " ", "USA"},  {5, " ", "365"},  {5, "  ", "5/0"}, {5, "   ", "360"},
      {6, " ", " NO"},  {7, "x", "ADV"},  {8, " ", " NO"},  {9, " ", "YES"}, {10, " ", "YES"},
  };
  for (const Case& c : cases) {
    ResetSettingsInForce();
    Down(c.row - 1);
    con_.PushText(c.keys);
    if (c.row == 9) SettingsInForce().basis = 0;  // no question about EXACT on 360
    F10();
    EXPECT_TRUE(ComputationalSettingsDialog()) << c.row << " " << c.keys;
    EXPECT_EQ(ComputationalValueText(SettingsInForce(), c.row), c.shown) << c.row << " " << c.keys;
    EXPECT_EQ(con_.PendingEvents(), 0u);
  }
}

TEST_F(SettingsDialogsScreen, DisplayModeSteps) {
  for (const auto& [keys, shown] : {std::pair{" ", "COL"}, {"  ", "B&W"}, {"   ", "DEF"}}) {
    ResetSettingsInForce();
    con_.PushText(keys);
    F10();
    EXPECT_TRUE(DisplaySettingsDialog());
    EXPECT_EQ(DisplayValueText(SettingsInForce(), 1), shown);
  }
}

// The dialogs' words as the screen shows them, in colour and in black and white.
TEST_F(SettingsDialogsScreen, DialogsShowTheirTexts) {
  struct Seen {
    uint8_t key;
    int titleRow;
    const char* title;
    int firstRow;
    const char* firstLabel;
    int helpRow;
    const char* helpLine;
    const char* status;
  } dialogs[] = {
      {kAlt1, 2, "Computational Settings", 4, "Year to divide century", 17,
       "In entered dates, years below this number",
       "  F1\xF9Help  \x18\x19\xF9Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type a number"},
      {kAlt4, 2, "Display Settings", 4, "Color Screen or Black & White", 12, "Can your monitor display color?",
       "  \x18\x19\xF9Move  F10\xF9" "Done  Esc\xF9" "Cancel  Space_Bar\xF9Toggle"},
      {kAlt3, 3, "Directory Settings", 5, "Network path to Kalvix support files:", 14,
       "This is the server drive and directory",
       "  \x18\x19\xF9Move  F10\xF9" "Done  Esc\xF9" "Cancel  Type path name"},
  };
  for (const bool colour : {true, false}) {
    for (const Seen& d : dialogs) {
      SetColorDisplay(colour);
      Esc();
      Open(d.key);
      ASSERT_GE(con_.shots.size(), 2u);
      const std::string& shot = con_.shots[1];  // the first key the dialog reads
      const auto row = [&](int r) { return shot.substr(static_cast<size_t>(r - 1) * 81, 80); };
      EXPECT_EQ(row(d.titleRow).substr(19, std::strlen(d.title)), d.title);
      EXPECT_EQ(row(d.firstRow).substr(19, std::strlen(d.firstLabel)), d.firstLabel);
      EXPECT_EQ(row(d.helpRow).substr(19, std::strlen(d.helpLine)), d.helpLine);
      EXPECT_EQ(row(25).substr(0, std::strlen(d.status)), d.status) << row(25);
      EXPECT_EQ(row(d.helpRow - 2).substr(17, 2), "\xC3\xC4");  // the help box's divider
    }
  }
  SetColorDisplay(true);
}

TEST_F(SettingsDialogsScreen, F1OpensTheTopicOfTheRow) {
  static std::string topic;
  SetTopicHelpHook([](std::string_view t, HelpWindow) { topic = t; });
  Down(4), con_.PushKey(0, 59);  // F1 on the basis row
  F10();
  Open(kAlt1);
  EXPECT_EQ(topic, "Basis days");
  con_.PushKey(0, 35, kShiftAlt);  // Alt-H on the first row
  F10();
  Open(kAlt1);
  EXPECT_EQ(topic, "Year");
  SetTopicHelpHook(nullptr);
}

TEST_F(SettingsDialogsScreen, F10AloneMarksTheWorksheetButChangesNothing) {
  Type("10000");
  const SettingsRecord before = SettingsInForce();
  WorksheetFlags() = 0;
  F10();
  Open(kAlt1);
  EXPECT_EQ(WorksheetFlags(), 15);
  EXPECT_EQ(std::memcmp(&before, &SettingsInForce(), sizeof before), 0);
  EXPECT_FALSE(SettingsFileWritten());
}

TEST_F(SettingsDialogsScreen, EscWithUndoPutsEveryFieldBack) {
  const SettingsRecord before = SettingsInForce();
  con_.PushText("3");        // century 30
  Down(1), con_.PushText("C");
  Down(3), con_.PushText(" ");  // basis 365
  Down(4), con_.PushText(" ");  // exact on
  Esc(), Esc();
  Open(kAlt1);
  EXPECT_TRUE(con_.Showed("Press <F10> to save changes, <Esc> to return SETTINGS to the way they were. "));
  EXPECT_EQ(std::memcmp(&before, &SettingsInForce(), sizeof before), 0);
  EXPECT_FALSE(SettingsFileWritten());

  // The display mode put back also puts back the colour in force.
  con_.PushText("  ");  // B&W
  Esc(), Esc();
  Open(kAlt4);
  EXPECT_EQ(SettingsInForce().displayMode, 0);
  EXPECT_TRUE(ColorDisplay());
}

TEST_F(SettingsDialogsScreen, ChangeKeptIsSavedAndFollowedOnScreen) {
  con_.PushText("  ");  // B&W
  F10();
  Open(kAlt4);
  EXPECT_FALSE(ColorDisplay());
  ASSERT_TRUE(SettingsFileWritten());
  const SettingsFileRead read = ReadSettingsFile(dir_.Path());
  EXPECT_EQ(read.record.displayMode, 2);
  SetColorDisplay(true);
}

TEST_F(SettingsDialogsScreen, TypedRateKeepsItsNumberAcrossBases) {
  ASSERT_TRUE(GoToCell(kAmzRate, 1, 0));
  Type("12");
  Enter();
  for (const char* expectBasis : {"5/0", "360"}) {
    Down(4);
    con_.PushText(std::string_view(expectBasis) == "5/0" ? "  " : " ");
    F10();
    Open(kAlt1);
    EXPECT_EQ(ComputationalValueText(SettingsInForce(), 5), expectBasis);
    EXPECT_EQ(CellText(1, kAmzRate).text, "12.0000") << expectBasis;
  }
}

TEST_F(SettingsDialogsScreen, ExactOn360AskedAndAnsweredNo) {
  Down(8), con_.PushText(" ");  // exact on, basis still 360
  F10();
  con_.PushText("n");           // back on the exact row
  Up(4), con_.PushText(" ");    // basis 365
  F10();
  Open(kAlt1);
  EXPECT_TRUE(con_.Showed("You have selected EXACT mode with 360 day basis.  Is this is what you want? "));
  EXPECT_EQ(SettingsInForce().exactMethod, 1);
  EXPECT_EQ(SettingsInForce().basis, 0);
  EXPECT_EQ(con_.PendingEvents(), 0u);
}

TEST_F(SettingsDialogsScreen, UsaRuleWithCanadianWarnedAndChanged) {
  Down(1), con_.PushText("C");
  Down(2), con_.PushText(" ");  // USA
  F10();
  con_.PushText("y");           // change it: the dialog stays open on the same row
  con_.PushText(" ");           // ACT again
  F10();
  Open(kAlt1);
  EXPECT_TRUE(con_.Showed("Warning: CAN compounding incompatible w/ USA rule=NO compounding. Change this?"));
  EXPECT_EQ(SettingsInForce().interestOnInterest, 0);
  EXPECT_EQ(SettingsInForce().paymentsPerYear, 130);
}

TEST_F(SettingsDialogsScreen, DirectoriesStoredCheckedAndKeptWhole) {
  // A 60-character path survives opening and F10 untouched.
  std::string longPath = dir_.Path() + "/";
  while (longPath.size() < 59) longPath += "d";
  longPath += "/";
  ASSERT_EQ(longPath.size(), 60u);
  std::filesystem::create_directories(longPath);
  SettingsInForce().wordProcessorPath.Set(longPath);
  F10();
  Open(kAlt3);
  EXPECT_EQ(SettingsInForce().wordProcessorPath.View(), longPath);

  // An existing directory typed without its "/" is stored with one; a missing one stops
  // the dialog on its field with the setting emptied and the later field not stored.
  const std::string sheets = dir_.Path() + "/sheets";
  std::filesystem::create_directory(sheets);
  SettingsInForce().spreadsheetPath.Set(dir_.Path() + "/");
  Down(1);
  for (int i = 0; i < 80; ++i) con_.PushKey(0, 83);  // Del: the field emptied
  con_.PushText(dir_.Path() + "/missing");
  Down(1);
  for (int i = 0; i < 80; ++i) con_.PushKey(0, 83);
  con_.PushText(sheets);
  F10();
  // Stopped on field 2: typed again, then F10 stores both.
  con_.PushText(sheets);
  F10();
  Open(kAlt3);
  ASSERT_FALSE(reporter_.messages.empty());
  EXPECT_EQ(reporter_.messages.front(), "Not a valid path: \"" + dir_.Path() + "/missing\" ");
  EXPECT_EQ(SettingsInForce().wordProcessorPath.View(), sheets + "/");
  EXPECT_EQ(SettingsInForce().spreadsheetPath.View(), sheets + "/");
  EXPECT_EQ(con_.PendingEvents(), 0u);
}

TEST_F(SettingsDialogsScreen, AnEmptiedOutputDirectoryStaysEmptyWhenTheSettingsAreKeptApart) {
  struct Case {
    const char* name;
    bool apart;        // the settings in a config folder, not where the worksheets are
    std::string want;  // the word-processor setting stored
  };
  const Case cases[] = {{"kept apart", true, ""}, {"kept with the worksheets", false, FullDirectoryPath(".")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsInForce().networkPath.Set(c.apart ? dir_.Path() + "/config/" : "");
    SettingsInForce().wordProcessorPath.Set(dir_.Path() + "/");
    Down(1);
    for (int i = 0; i < 80; ++i) con_.PushKey(0, 83);  // Del: the field emptied
    F10();
    Open(kAlt3);
    EXPECT_EQ(SettingsInForce().wordProcessorPath.View(), c.want);
    EXPECT_TRUE(reporter_.messages.empty());
    EXPECT_EQ(con_.PendingEvents(), 0u);
  }
}

}  // namespace
}  // namespace kvx
