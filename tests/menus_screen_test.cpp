// The menus on the whole program, headless: the bar, the pull-downs with their enabled
// items per screen, the main menu and the settings menu, driven by keys and the mouse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "settings/settings_file.h"
#include "shell/feature_hooks.h"
#include "shell/session.h"

namespace kvx {
namespace {

// Keeps the screen (text and attributes) each time the program waits for input.
class CapturingConsole : public HeadlessConsole {
 public:
  struct Shot {
    std::vector<std::string> text;
    CellBuffer cells;
  };
  InputEvent ReadEvent() override {
    shots.push_back({ScreenLines(), Buffer()});
    return HeadlessConsole::ReadEvent();
  }
  void Alt(uint8_t scan, uint8_t shift = 0) { PushExtended(scan, static_cast<uint8_t>(kShiftAlt | shift)); }
  void Mouse(int row, int col, bool pressed, bool motion = false) {
    InputEvent e;
    e.kind = InputEvent::Kind::kMouse;
    e.mouse = {row, col, MouseButton::kLeft, pressed, motion};
    PushEvent(e);
  }
  std::vector<Shot> shots;
};

constexpr uint8_t kAltP = 25, kAltN = 49, kAltM = 50, kAltA = 30, kAltI = 23, kAltR = 19;
constexpr uint8_t kAltX = 45, kAltW = 17, kAltC = 46, kAltS = 31, kAltF = 33, kAltEq = 131;

constexpr uint8_t kScreenAlt[] = {kAltP, kAltN, kAltM, kAltA, kAltI, kAltR};


class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = InstallConsole(&console_);
    char tmpl[] = "/tmp/kvx-menus-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    here_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directory("prog");
    std::ofstream("prog/HELP.%") << "help";
    saved_ = TheFeatureHooks();
  }
  void TearDown() override {
    TheFeatureHooks() = saved_;
    InstallConsole(old_);
    std::filesystem::current_path(here_);
    std::filesystem::remove_all(dir_);
  }
  int Run(std::vector<std::string> args = {"COLOR"}) {
    return RunSession(args, dir_ + "/prog/kalvix");
  }
  // Quits from the start screen (Ctrl-\ first when on a worksheet).
  void QuitFromWorksheet() {
    console_.PushKey(28, 43);  // Ctrl-\: the main menu
    console_.Alt(kAltX);
  }
  const CapturingConsole::Shot& Shot(size_t i) const { return console_.shots.at(i); }
  // The first shot whose row holds the text.
  int FindShot(int row, const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < console_.shots.size(); ++i)
      if (console_.shots[i].text[static_cast<size_t>(row - 1)].find(text) != std::string::npos)
        return static_cast<int>(i);
    return -1;
  }
  std::string Dump(size_t i) const {
    std::string out;
    for (const std::string& line : Shot(i).text) out += line + "\n";
    return out;
  }
  std::string dir_;
  std::filesystem::path here_;
  CapturingConsole console_;
  Console* old_ = nullptr;
  FeatureHooks saved_;
};

TEST_F(Menus, StartScreenShowsTheMainMenuInItsBox) {
  console_.Alt(kAltX);
  EXPECT_EQ(Run(), 0);
  const auto& text = Shot(0).text;
  EXPECT_EQ(text[2].substr(21, 38), "           Kalvix Main Menu           ") << Dump(0);
  EXPECT_EQ(text[4].substr(21, 38), "Help                                F1");
  EXPECT_EQ(text[13].substr(21, 38), "Quit program                     Alt-X");
  EXPECT_EQ(text[14].find("Unload"), std::string::npos) << "no unload item outside pop-up mode";
  EXPECT_EQ(Shot(0).cells.Get(5, 22).attr, 0x0F);  // item 1 highlighted at the first opening
  EXPECT_EQ(Shot(0).cells.Get(6, 22).attr, 0x3F);  // the first letters marked in colour
  EXPECT_EQ(Shot(0).cells.Get(6, 23).attr, 0x30);
}

TEST_F(Menus, PopUpMainMenuHasTheUnloadItem) {
  console_.Alt(kAltX);
  Run({"COLOR", "@"});
  EXPECT_EQ(Shot(0).text[14].substr(21, 38), "Unload pop-up                Shf-Alt-X") << Dump(0);
}

// The search for a letter starts after the highlighted item, and in the main menu the
// item found is chosen at once.
TEST_F(Menus, LetterInMainMenuSearchesAfterTheHighlight) {
  static int examples = 0;
  examples = 0;
  TheFeatureHooks().examples = [](int screen) { if (screen == 0) ++examples; };
  console_.PushChar('S');                    // item 1 highlighted: "Selected examples ..."
  console_.PushExtended(80);                 // Down: item 2
  console_.PushChar('s');                    // now "Settings menu"
  console_.PushKey(27, 1);                   // leave the settings menu
  console_.Alt(kAltX);
  Run();
  EXPECT_EQ(examples, 1);
  const int settings = FindShot(3, "Settings");
  ASSERT_GE(settings, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(settings)).text[4].substr(21, 13), "Computational") << Dump(static_cast<size_t>(settings));
}

TEST_F(Menus, LeftAndRightWrapAroundTheBar) {
  console_.Alt(kAltA);       // the amortization screen
  console_.Alt(kAltEq);      // the first menu
  console_.PushExtended(75);  // Left: the last menu
  console_.PushExtended(77);  // Right: the first again
  console_.PushKey(27, 1);
  QuitFromWorksheet();
  Run();
  const int first = FindShot(3, "Choose a calc script  Shft-F1");
  ASSERT_GE(first, 0);
  EXPECT_NE(Shot(static_cast<size_t>(first + 1)).text[2].find("Contextual Help"), std::string::npos)
      << Dump(static_cast<size_t>(first + 1));
  EXPECT_EQ(Shot(static_cast<size_t>(first + 1)).cells.Get(1, 43).attr, 0x3E);  // its title open
  EXPECT_NE(Shot(static_cast<size_t>(first + 2)).text[2].find("Choose a calc script"), std::string::npos);
}

TEST_F(Menus, PressOnTheBarOpensTheMenuUnderThePointer) {
  struct Case { int col; int menuCol; const char* firstItem; };
  const Case cases[] = {{60, 28, "Mortgage       Alt-M"}, {2, 3, "Choose a calc script  Shft-F1"},
                        {13, 12, "Copy line       Ctrl-C"}};
  for (const Case& c : cases) {
    console_.shots.clear();
    console_.Alt(kAltA);
    console_.Mouse(1, c.col, true);
    console_.Mouse(1, c.col, false);  // let go on the bar: the menu stays open
    console_.PushKey(27, 1);
    QuitFromWorksheet();
    Run();
    const int open = FindShot(3, c.firstItem);
    ASSERT_GE(open, 0) << "column " << c.col;
    EXPECT_EQ(Shot(static_cast<size_t>(open)).text[2].find(c.firstItem), static_cast<size_t>(c.menuCol - 1));
  }
}

TEST_F(Menus, DraggingFromTheBarChoosesTheItemReleasedOn) {
  console_.Alt(kAltA);
  console_.Mouse(1, 29, true);        // press on "Windows"
  console_.Mouse(2, 29, true, true);  // down over the frame
  console_.Mouse(3, 30, true, true);  // over "Mortgage"
  console_.Mouse(3, 30, false);       // let go: chosen
  QuitFromWorksheet();
  Run();
  EXPECT_GE(FindShot(1, "MORTGAGE SCREEN"), 0);
}

TEST_F(Menus, DraggingAlongTheBarOpensTheTitleReached) {
  console_.Alt(kAltA);
  console_.Mouse(1, 7, true);         // "File"
  console_.Mouse(1, 39, true, true);  // along the bar to "Calc"
  console_.Mouse(3, 40, true, true);  // over "Calculate"
  console_.Mouse(9, 75, false);       // let go right of the menu: nothing chosen
  QuitFromWorksheet();
  Run();
  EXPECT_GE(FindShot(3, "Calculate                         C"), 0);
  EXPECT_LT(FindShot(25, "Solve"), 0);
}

// Item 6 holds the header name in quotation marks padded to 8 places: 36 characters.
TEST_F(Menus, SettingsItemShowsTheHeaderName) {
  SettingsSession s;
  s.record.headerName.Set("MYHEAD");
  s.record.wordProcessorPath.Set(dir_ + "/");
  s.mustWrite = true;
  ASSERT_NE(SaveSettings(s, dir_ + "/prog/").result, SettingsSaveResult::kFailed);
  std::ofstream(dir_ + "/myhead.usr") << "Our office";
  console_.Alt(kAltA);
  console_.Alt(kAltS);
  console_.PushKey(27, 1);
  QuitFromWorksheet();
  Run();
  const int open = FindShot(3, "Computational");
  ASSERT_GE(open, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(open)).text[7].substr(17, 36), "Chg header file (\"MYHEAD\")    Ctrl-F")
      << Dump(static_cast<size_t>(open));
}

// A header whose file is gone, or whose name is no bare name (a damaged or hand-edited
// settings file), is shown and used as no header at all.
TEST_F(Menus, UnusableHeaderNameShowsNone) {
  std::ofstream(dir_ + "/LEAK.USR") << "outside the directory";
  std::filesystem::create_directory(dir_ + "/wp");
  for (const char* name : {"GONE", "../LEAK"}) {
    SettingsSession s;
    s.record.headerName.Set(name);
    s.record.wordProcessorPath.Set(dir_ + "/wp/");
    s.mustWrite = true;
    SaveSettings(s, dir_ + "/prog/");
    console_.shots.clear();
    console_.Alt(kAltA);
    console_.Alt(kAltS);
    console_.PushKey(27, 1);
    QuitFromWorksheet();
    Run();
    const int open = FindShot(3, "Computational");
    ASSERT_GE(open, 0);
    EXPECT_EQ(Shot(static_cast<size_t>(open)).text[7].substr(17, 36), "Chg header file (\"NONE\")      Ctrl-F") << name;
  }
}

// With the remembered item disabled at the next opening nothing is highlighted, and Enter
// then chooses nothing.
TEST_F(Menus, EnterWithNothingHighlightedChoosesNothing) {
  console_.Alt(kAltA);
  console_.Alt(kAltF);
  for (int i = 0; i < 5; ++i) console_.PushExtended(80);  // Down to "Table"
  console_.PushKey(27, 1);
  console_.Alt(kAltN);  // the chronological screen has no table
  console_.Alt(kAltF);
  console_.PushKey(13, 28);
  QuitFromWorksheet();
  Run();
  const int chr = FindShot(1, "CHRONOLOGICAL SCREEN");
  const int open = FindShot(3, "Open     Ctrl-R", static_cast<size_t>(chr));
  ASSERT_GE(open, 0);
  const CellBuffer& cells = Shot(static_cast<size_t>(open)).cells;
  for (int row = 3; row <= 11; ++row) EXPECT_NE(cells.Get(row, 6).attr, 0x0F) << "row " << row;
  EXPECT_EQ(cells.Get(8, 6).attr, 0x37);  // "Table" disabled
  // After Enter the menu is gone and the screen is as before.
  EXPECT_EQ(Shot(static_cast<size_t>(open + 1)).text[2], Shot(static_cast<size_t>(open - 1)).text[2]);
  EXPECT_EQ(FindShot(25, "not available", static_cast<size_t>(open)), -1);
}

// The items each screen offers in Windows (1-8) and Calc (1-7); 1 enabled. Calc item 4 is
// "APR disclosure document" on AMZ and RBT, and stays off on RBT, where Ctrl-A does nothing.
TEST_F(Menus, WindowsAndCalcOfferTheItemsOfEachScreen) {
  struct Case { const char* title; const char* windows; const char* calc; };
  const Case cases[] = {
      {"PRESENT VALUE SCREEN", "11010111111", "1110101"},
      {"CHRONOLOGICAL SCREEN", "11001011111", "1000001"},
      {"MORTGAGE SCREEN", "01011011111", "1001011"},
      {"AMORTIZATION SCREEN", "10111011111", "1001101"},
      {"INVESTMENT SCREEN", "11001001111", "1110001"},
      {"ARBITRARY LOAN SCREEN", "11011010111", "1000101"},
  };
  for (uint8_t alt : kScreenAlt) {
    console_.Alt(alt);
    console_.Alt(kAltW);
    console_.PushKey(27, 1);
    console_.Alt(kAltC);
    console_.PushKey(27, 1);
  }
  QuitFromWorksheet();
  Run();
  size_t from = 0;
  for (const Case& c : cases) {
    const int screen = FindShot(1, c.title, from);
    ASSERT_GE(screen, 0) << c.title;
    const CellBuffer& windows = Shot(static_cast<size_t>(screen + 1)).cells;
    const CellBuffer& calc = Shot(static_cast<size_t>(screen + 3)).cells;
    for (int i = 0; i < 11; ++i) {
      const uint8_t attr = windows.Get(3 + i, 28).attr;
      EXPECT_EQ(attr != 0x37, c.windows[i] == '1') << c.title << " Windows item " << i + 1;
    }
    for (int i = 0; i < 7; ++i) {
      const uint8_t attr = calc.Get(3 + i, 37).attr;
      EXPECT_EQ(attr != 0x37, c.calc[i] == '1') << c.title << " Calc item " << i + 1;
    }
    const std::string item4 = Shot(static_cast<size_t>(screen + 3)).text[5].substr(36, 23);
    const bool disclosure = std::string(c.title) == "AMORTIZATION SCREEN" || std::string(c.title) == "ARBITRARY LOAN SCREEN";
    EXPECT_EQ(item4, disclosure ? "APR disclosure document" : "Compare APR's          ") << c.title;
    from = static_cast<size_t>(screen + 1);
  }
}

// Ctrl-F: NONE.USR is made so that "no header" is offered, the list shows the header
// files, and the name chosen becomes the header.
TEST_F(Menus, HeaderChooserListsTheHeaderFilesAndTakesTheChoice) {
  SettingsSession s;
  s.record.wordProcessorPath.Set(dir_ + "/prog/");
  s.mustWrite = true;
  SaveSettings(s, dir_ + "/prog/");
  std::ofstream(dir_ + "/prog/OFFICE.USR") << "Our office";
  console_.Alt(kAltA);
  console_.PushKey(6, 33);    // Ctrl-F
  console_.PushChar('O');     // the typed search finds OFFICE
  console_.PushKey(13, 28);
  console_.Alt(kAltS);        // the settings menu shows the new name
  console_.PushKey(27, 1);
  QuitFromWorksheet();
  Run();
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/prog/NONE.USR"));
  bool listed = false;
  for (const auto& shot : console_.shots)
    for (const std::string& line : shot.text)
      listed = listed || line.find("Available header files") != std::string::npos;
  EXPECT_TRUE(listed);
  const int open = FindShot(3, "Computational");
  ASSERT_GE(open, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(open)).text[7].substr(17, 36), "Chg header file (\"OFFICE\")    Ctrl-F");
}

// From the start screen the settings menu is a box and performs its item itself.
TEST_F(Menus, SettingsMenuFromTheStartScreenRunsTheDialog) {
  console_.Alt(kAltS);
  console_.PushExtended(80);  // Down: "Directories"
  console_.PushExtended(80);
  console_.PushKey(13, 28);
  console_.PushKey(27, 1);    // the dialog left unchanged
  console_.Alt(kAltX);
  Run();
  EXPECT_GE(FindShot(3, "Directory Settings"), 0);
  const int box = FindShot(3, "Settings");
  ASSERT_GE(box, 0);
  EXPECT_EQ(Shot(static_cast<size_t>(box)).text[4].substr(21, 13), "Computational") << Dump(static_cast<size_t>(box));
}

// The support directory here holds a HELP.% of four bytes: help says so and goes on.
TEST_F(Menus, HelpFromTheMainMenuRefusesADamagedHelpFile) {
  console_.PushExtended(59);  // F1 in the main menu
  console_.PushKey(13, 28);   // the message
  console_.Alt(kAltX);
  Run();
  EXPECT_GE(FindShot(25, "Error in hypertext file format - header count incorrect."), 0);
  EXPECT_LT(FindShot(5, "Kalvix Help"), 0);
}

}  // namespace
}  // namespace kvx
