/*
 * Drives the help viewer through a recording console: a test queues its keys, writes a small help
 * file, runs the viewer until it returns, and then reads the recorded screens. The console copies
 * the screen whenever a key is asked for, so shot i is what stood there before key i (counted from
 * 0) took effect, and shot 0 is the first drawing. Keys must be queued before the viewer runs,
 * because it keeps control until it ends. Shots pile up within a test until they are cleared.
 */
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "help_fixture.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

using test::BuildHelp;
using test::FixturePage;
using test::ShotConsole;

constexpr HelpLook kLook{0x30, 0x3E, 0x3F, 0x3F, 0x4E};
// Columns 5 to 76 and rows 6 to 21, with the frame one cell outside. The 16 rows decide the scroll
// positions expected below.
constexpr WindowRect kInside{5, 6, 76, 21};
const KeyCode kTab{9, scan::kTab}, kShiftTab{0, scan::kTab}, kEnter{13, scan::kEnter};
const KeyCode kCtrlPgDn{0, scan::kCtrlPgDn}, kDown{0, scan::kDown};

std::vector<std::string> Lines(int n, const std::string& stem) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(stem + " " + std::to_string(i));
  return v;
}

class HelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstallConsole(&con_);
    con_.SetMouse(false);
    ResetWindowStack();
    // Forgetting here and again in TearDown keeps a file read by one test from reaching the next.
    ForgetHelpFile();
    // The dots let a test tell an untouched screen from a drawn one.
    for (int r = 1; r <= kScreenRows; ++r) con_.Buffer().PutText(r, 1, std::string(80, '.'), 0x07);
    // The process id keeps test processes running side by side from writing the same file.
    path_ = testing::TempDir() + "help_viewer_" + std::to_string(getpid()) + ".hlp";
  }
  void TearDown() override {
    ForgetHelpFile();
    ResetWindowStack();
    // con_ is a member of the fixture, so it must stop being the installed console before the
    // fixture is destroyed.
    InstallConsole(previous_);
    ::unlink(path_.c_str());
  }
  void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) con_.PushKey(k.ch, k.scan);
  }
  HelpOutcome Show(const std::vector<FixturePage>& pages, std::string_view topic) {
    test::WriteFile(path_, BuildHelp(pages));
    return ShowHelp(path_, "Kalvix Help", "status", topic, kLook, kInside);
  }
  // The text of the selected run in a shot (the cells in the selected look).
  std::string Selected(size_t shot) const {
    // Row 5 is the top border, so a selected page name or PREVIOUS is found as well as a link. The
    // match is by attribute alone, so nothing else on these rows may be drawn in the selected
    // look.
    std::string t;
    for (int r = 5; r <= 21; ++r)
      for (int c = 1; c <= 80; ++c)
        if (con_.Attr(shot, r, c) == kLook.selected) t.push_back(static_cast<char>(con_.shots[shot].Get(r, c).ch));
    return t;
  }
  ShotConsole con_;
  Console* previous_ = nullptr;
  std::string path_;
};

const std::vector<FixturePage> kPages = {
    {"INDEX", {"The pages:", " \x01Loans\x01 and \x01Rates\x01", " \x01No such page\x01"}, {}},
    {"Loans", Lines(40, "loan line"), {{"Balloons", 30}}},
    {"Rates", {"rates one", "see \x01" "Balloons\x01"}, {}},
};

TEST_F(HelpViewer, TheWindowStandsWhereTheContextHelpGoesAndTheScreenComesBack) {
  const auto before = con_.Buffer().Image();
  Keys({kKeyEsc});
  const HelpOutcome out = Show(kPages, "INDEX");
  EXPECT_EQ(out.kind, HelpOutcome::Kind::kClosed);
  EXPECT_EQ(out.key, kKeyEsc);
  ASSERT_EQ(con_.shots.size(), 1u);
  const CellBuffer& s = con_.shots[0];
  EXPECT_EQ(s.Get(5, 4).ch, 0xDA);   // the frame on rows 5 and 22, one cell outside
  EXPECT_EQ(s.Get(22, 77).ch, 0xD9);
  EXPECT_EQ(s.RowText(5, 6, 16), "Kalvix Help");
  EXPECT_EQ(s.RowText(5, 68, 72), "INDEX");
  EXPECT_EQ(s.RowText(6, 5, 14), "The pages:");
  // The link markers take no cell: after the blank in column 5, Loans fills columns 6 to 10, and
  // column 12 is the first letter of "and".
  EXPECT_EQ(s.RowText(7, 6, 10), "Loans");
  EXPECT_EQ(con_.Attr(0, 7, 6), kLook.link);
  EXPECT_EQ(con_.Attr(0, 7, 12), kLook.normal);
  EXPECT_EQ(Selected(0), "INDEX");  // without a mouse
  EXPECT_EQ(s.RowText(25, 1, 8), "  status");
  EXPECT_EQ(con_.Buffer().Image(), before);
}

TEST_F(HelpViewer, TabFollowsTheLinksAndPreviousGoesBackOneJump) {
  Keys({kTab, kEnter,                 // Loans
        kCtrlPgDn, kTab, kTab,        // at the end of Loans: no links, so round the border
        kShiftTab, kEnter,            // PREVIOUS: the INDEX page again
        kTab, kTab, kEnter,           // Rates
        kTab, kEnter,                 // its Balloons link: the Loans page at line 31
        kShiftTab, kEnter,            // PREVIOUS: back to Rates, not to INDEX
        kKeyEsc});
  Show(kPages, "INDEX");
  const auto& shots = con_.shots;
  // One shot for each of the 15 keys, so no key before the last closed the viewer.
  ASSERT_EQ(shots.size(), 15u);
  EXPECT_EQ(Selected(1), "Loans");
  EXPECT_EQ(shots[2].RowText(6, 5, 15), "loan line 1");
  EXPECT_EQ(shots[2].RowText(5, 57, 64), "PREVIOUS");
  EXPECT_EQ(con_.Attr(2, 5, 57), kLook.link);
  // Forty lines in 16 rows leave 40 - 16 + 1 = 25 as the last top line.
  EXPECT_EQ(shots[3].RowText(6, 5, 16), "loan line 25");  // Ctrl-PgDn: the last window
  EXPECT_EQ(Selected(4), "PREVIOUS");  // Tab on a page without links: around to the border
  EXPECT_EQ(Selected(5), "INDEX");
  EXPECT_EQ(Selected(6), "PREVIOUS");
  EXPECT_EQ(shots[7].RowText(6, 5, 14), "The pages:");
  EXPECT_NE(shots[7].RowText(5, 57, 64), "PREVIOUS");  // gone once used
  EXPECT_EQ(Selected(9), "Rates");
  EXPECT_EQ(shots[10].RowText(6, 5, 13), "rates one");
  EXPECT_EQ(Selected(11), "Balloons");
  // A top line of 31 would leave just 10 lines to show, so the window moves back to 25.
  EXPECT_EQ(shots[12].RowText(6, 5, 16), "loan line 25");  // line 31 with a full window below
  EXPECT_EQ(shots[14].RowText(6, 5, 13), "rates one");
}

TEST_F(HelpViewer, ALinkThatMatchesNothingAndTabWithoutLinksStayPut) {
  Keys({kTab, kTab, kTab, kEnter, kKeyEsc});
  Show(kPages, "INDEX");
  ASSERT_EQ(con_.shots.size(), 5u);
  EXPECT_EQ(Selected(3), "No such page");
  EXPECT_EQ(con_.shots[4].RowText(6, 5, 14), "The pages:");
  EXPECT_NE(con_.shots[4].RowText(5, 57, 64), "PREVIOUS");

  // With no links and no earlier jump, the page name on the border is the only stop, so Tab comes
  // back to it.
  con_.shots.clear();
  Keys({kTab, kTab, kKeyEsc});
  Show({{"INDEX", {"no links here"}, {}}}, "INDEX");
  EXPECT_EQ(Selected(1), "INDEX");
  EXPECT_EQ(Selected(2), "INDEX");
}

// The topic names the third line, but three lines fit in 16 rows, so neither the topic nor Down
// moves the top from the first line.
TEST_F(HelpViewer, AShortPageStartsAtItsTopAndScrollingStopsAtItsEnd) {
  Keys({kDown, kKeyEsc});
  Show({{"INDEX", {"first", "second", "third"}, {{"Last", 2}}}}, "Last");
  EXPECT_EQ(con_.shots[0].RowText(6, 5, 9), "first");
  EXPECT_EQ(con_.shots[1].RowText(6, 5, 9), "first");
}

TEST_F(HelpViewer, ControlBytesAreDrawnAsTheirGlyphs) {
  // The text starts in column 5, so the five characters before the control bytes put those in
  // columns 10 to 12.
  Keys({kKeyEsc});
  Show({{"INDEX", {"keys \x18\x19\x11 here"}, {}}}, "INDEX");
  const CellBuffer& s = con_.shots[0];
  EXPECT_EQ(s.Get(6, 10).ch, 0x18);
  EXPECT_EQ(s.Get(6, 11).ch, 0x19);
  EXPECT_EQ(s.Get(6, 12).ch, 0x11);
}

TEST_F(HelpViewer, FunctionKeysCloseAndAreGivenBack) {
  Keys({{0, scan::kAltF1}});
  EXPECT_EQ(Show(kPages, "INDEX").key, (KeyCode{0, scan::kAltF1}));
  Keys({{0, scan::kF1}});
  EXPECT_EQ(Show(kPages, "INDEX").key, (KeyCode{0, scan::kF1}));
}

TEST_F(HelpViewer, ADamagedOrMissingFileGivesItsMessageAndNoWindow) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // This file announces 5 headers: three pages, one topic and the end mark. Changing that digit to
  // 9 leaves the count as the only damage.
  std::string good = BuildHelp(kPages);
  const Case cases[] = {
      {"5\r\n700\r\n", "Error in HELP file format: page has too many lines for program."},
      {good.replace(0, 1, "9"), "Error in hypertext file format - header count incorrect."},
  };
  for (const Case& c : cases) {
    ForgetHelpFile();
    test::WriteFile(path_, c.bytes);
    con_.shots.clear();
    Keys({kKeyEsc});
    const HelpOutcome out = ShowHelp(path_, "Kalvix Help", "status", "INDEX", kLook, kInside);
    EXPECT_EQ(out.kind, HelpOutcome::Kind::kRefused);
    // The single shot is the message waiting for its key, and the dots on row 5 show that no
    // window was drawn.
    ASSERT_EQ(con_.shots.size(), 1u);
    EXPECT_EQ(con_.shots[0].RowText(25, 2, 1 + static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(con_.shots[0].RowText(5, 6, 16), std::string(11, '.'));
  }
  ::unlink(path_.c_str());
  EXPECT_EQ(ShowHelp(path_, "Kalvix Help", "status", "INDEX", kLook, kInside).kind, HelpOutcome::Kind::kNotFound);

  // Without room for the line table.
  test::WriteFile(path_, BuildHelp(kPages));
  // Forgetting first makes the next call read the file afresh while memory is low; the inner scope
  // ends the shortage right after it.
  ForgetHelpFile();
  con_.shots.clear();
  Keys({kKeyEsc});
  {
    ScopedFreeMemory low(16);
    EXPECT_EQ(ShowHelp(path_, "Kalvix Help", "status", "INDEX", kLook, kInside).kind, HelpOutcome::Kind::kRefused);
  }
  EXPECT_EQ(con_.shots[0].RowText(25, 2, 39), "Insufficient memory for HELP facility.");
}

TEST_F(HelpViewer, AFileChangedOnDiskIsReadAgain) {
  Keys({kKeyEsc});
  Show({{"INDEX", {"old text"}, {}}}, "INDEX");
  // Nothing calls ForgetHelpFile between the two runs, so the viewer itself has to notice the
  // change. The longer text also changes the file's size. Shot 1 is the first screen of the second
  // run.
  Keys({kKeyEsc});
  Show({{"INDEX", {"the new text is longer"}, {}}}, "INDEX");
  EXPECT_EQ(con_.shots[1].RowText(6, 5, 26), "the new text is longer");
}

}  // namespace
}  // namespace kvx
