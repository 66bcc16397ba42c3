// Keys and clicks typed into a real terminal reach the program as DOS key codes: the real
// program's console probe runs under a pseudo-terminal, each key is sent as the bytes an
// xterm sends, and the decoded event is read back from the screen and from the key log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/probe.h"
#include "probe_session.h"

namespace kvx {
namespace {

// Builds the text expected for a key and checks the running probe against it twice: on the
// screen's event row once a frame has followed the key, and in the key log after the probe has
// ended. The fixture starts a probe for its test and holds the session and the log path. Generated
// function keys and a fixed table feed one loop, and Alt-X has to come last there because it ends
// the probe.
std::string KeyLine(int ch, int scan, int shift) {
  char s[64];
  std::snprintf(s, sizeof s, "key ch=%d scan=%d shift=%d", ch, scan, shift);
  return s;
}

// The shift values add up: 2 Shift, 4 Ctrl, 8 Alt, so Shift-Alt is 10. The name is a borrowed
// pointer, and its text must outlive the entry.
struct SentKey {
  const char* name;
  std::string bytes;
  int ch, scan, shift;
};

// The BIOS codes of the function keys by modifier group: plain, Shift, Ctrl, Alt.
constexpr int kFunctionScan[4][12] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
    {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140},
};

// F1-F12 as xterm sends them: F1-F4 are SS3 P-S plain and CSI 1;<m> P-S modified, the
// others CSI <n>~ and CSI <n>;<m>~.
std::vector<SentKey> FunctionKeys() {
  static const char* kNames[4] = {"F", "Shift-F", "Ctrl-F", "Alt-F"};
  // An xterm modifier parameter is 1 plus Shift 1, Alt 2, Ctrl 4; in the group order plain, Shift,
  // Ctrl, Alt that gives 1, 2, 5, 3.
  static const int kModParam[4] = {1, 2, 5, 3};
  static const int kShift[4] = {0, 2, 4, 8};
  // The numbers skip 16 and 22, so they can't be computed from the index. The four zeros are not
  // sent, as F1-F4 take the other branch.
  static const int kTilde[12] = {0, 0, 0, 0, 15, 17, 18, 19, 20, 21, 23, 24};
  static std::vector<std::string> names;
  std::vector<SentKey> keys;
  // The keys point into these strings. Room for 4 x 12 names up front keeps the vector from
  // reallocating, which would leave earlier pointers dangling.
  names.reserve(48);
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 12; ++i) {
      std::string bytes;
      // Ctrl-F3 (g=2, i=2) becomes ESC [1;5R with scan 96 and shift 4; Shift-F5 (g=1, i=4) becomes
      // ESC [15;2~ with scan 88 and shift 2.
      if (i < 4)
        bytes = g == 0 ? std::string("\033O") + char('P' + i)
                       : "\033[1;" + std::to_string(kModParam[g]) + char('P' + i);
      else
        bytes = "\033[" + std::to_string(kTilde[i]) + (g == 0 ? "" : ";" + std::to_string(kModParam[g])) + "~";
      names.push_back(kNames[g] + std::to_string(i + 1));
      keys.push_back({names.back().c_str(), bytes, 0, kFunctionScan[g][i], kShift[g]});
    }
  return keys;
}

// An octal escape takes at most three digits, so "\0331" is ESC followed by the character 1.
// Different byte forms may share one code: a line feed and both protocol forms of Ctrl-Enter
// expect ch=10 scan=28 shift=4.
const SentKey kOtherKeys[] = {
    {"Esc", "\033", 27, 1, 0},
    {"Enter", "\r", 13, 28, 0},
    {"Ctrl-J is Ctrl-Enter", "\n", 10, 28, 4},
    {"Backspace", "\x7f", 8, 14, 0},
    {"Tab", "\t", 9, 15, 0},
    {"Shift-Tab", "\033[Z", 0, 15, 2},
    {"Up", "\033OA", 0, 72, 0},
    {"Down", "\033OB", 0, 80, 0},
    {"Right", "\033OC", 0, 77, 0},
    {"Left", "\033OD", 0, 75, 0},
    {"Home", "\033OH", 0, 71, 0},
    {"End", "\033OF", 0, 79, 0},
    {"PgUp", "\033[5~", 0, 73, 0},
    {"PgDn", "\033[6~", 0, 81, 0},
    {"Ins", "\033[2~", 0, 82, 0},
    {"Del", "\033[3~", 0, 83, 0},
    {"Ctrl-Left", "\033[1;5D", 0, 115, 4},
    {"Ctrl-Right", "\033[1;5C", 0, 116, 4},
    {"Ctrl-Home", "\033[1;5H", 0, 119, 4},
    {"Ctrl-End", "\033[1;5F", 0, 117, 4},
    {"Ctrl-PgUp", "\033[5;5~", 0, 132, 4},
    {"Ctrl-PgDn", "\033[6;5~", 0, 118, 4},
    {"Shift-Up", "\033[1;2A", 0, 72, 2},
    {"Shift-Home", "\033[1;2H", 0, 71, 2},
    {"Shift-Del", "\033[3;2~", 0, 83, 2},
    {"Shift-Ins", "\033[2;2~", 0, 82, 2},
    {"Alt-Home", "\033[1;3H", 0, 151, 8},
    {"Alt-PgUp", "\033[5;3~", 0, 153, 8},
    {"Alt-=", "\033=", 0, 131, 8},
    {"Alt-1", "\0331", 0, 120, 8},
    {"Alt-4", "\0334", 0, 123, 8},
    {"Alt-F", "\033f", 0, 33, 8},
    {"Alt-P", "\033p", 0, 25, 8},
    {"Alt-L", "\033l", 0, 38, 8},
    {"Shift-Alt-S", "\033S", 0, 31, 10},
    {"Shift-Alt-X", "\033X", 0, 45, 10},
    {"Ctrl-C", "\x03", 3, 46, 4},
    {"Ctrl-Z", "\x1a", 26, 44, 4},
    {"Ctrl-S", "\x13", 19, 31, 4},
    {"Ctrl-Q", "\x11", 17, 16, 4},
    {"Ctrl-\\", "\x1c", 28, 43, 4},
    {"Ctrl-V", "\x16", 22, 47, 4},
    {"Ctrl-T", "\x14", 20, 20, 4},
    {"letter", "c", 'c', 46, 0},
    {"capital", "C", 'C', 46, 2},
    {"kitty Shift-Enter", "\033[13;2u", 13, 28, 2},
    {"kitty Ctrl-Enter", "\033[13;5u", 10, 28, 4},
    {"kitty Shift+Ctrl-R", "\033[114;6u", 18, 19, 6},
    {"kitty Shift-Alt-X", "\033[120;4u", 0, 45, 10},
    {"modifyOtherKeys Shift-Enter", "\033[27;2;13~", 13, 28, 2},
    {"modifyOtherKeys Ctrl-Enter", "\033[27;5;13~", 10, 28, 4},
    {"modifyOtherKeys Shift+Ctrl-S", "\033[27;6;83~", 19, 31, 6},
};

class TerminalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = TempLogPath();
    std::string error;
    ASSERT_TRUE(StartProbe(t_, TerminalOptions{}, log_, &error)) << error;
  }
  void TearDown() override {
    // The file goes first, since rmdir removes only an empty directory.
    unlink(log_.c_str());
    rmdir(log_.substr(0, log_.rfind('/')).c_str());
  }
  // Sends a key and returns the event the probe shows for it.
  std::string Press(std::string_view bytes) {
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(t_.SendAndWaitFrame(bytes)) << "no frame after a key";
    return EventText();
  }
  std::string EventText() {
    // Screen columns count from 1, string positions from 0.
    std::string row = t_.RowText(kProbeEventRow).substr(kProbeEventCol - 1);
    // On a blank row the search gives npos, and adding 1 wraps it to 0, so the result is empty.
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
  TerminalSession t_;
  std::string log_;
};

TEST_F(TerminalKeys, EveryKeyArrivesAsItsDosCode) {
  std::vector<SentKey> keys = FunctionKeys();
  keys.insert(keys.end(), std::begin(kOtherKeys), std::end(kOtherKeys));
  std::vector<std::string> expected;
  for (const SentKey& k : keys) {
    const std::string want = KeyLine(k.ch, k.scan, k.shift);
    EXPECT_EQ(Press(k.bytes), want) << k.name;
    expected.push_back(want);
  }
  // Alt-X ends the probe normally; the key log holds exactly the events, in order.
  t_.Send("\033x");
  // Added to both lists so that index i names the same key in each, the last log line included.
  keys.push_back({"Alt-X", "\033x", 0, 45, 8});
  expected.push_back(KeyLine(0, 45, 8));
  int status = 0;
  // The log is read only after the exit, when no more lines can be added.
  ASSERT_TRUE(t_.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<std::string> logged = ReadLines(log_);
  // Fatal on a mismatch, because the loop below indexes both lists by the log's length.
  ASSERT_EQ(logged.size(), expected.size());
  for (size_t i = 0; i < logged.size(); ++i) EXPECT_EQ(logged[i], expected[i]) << keys[i].name;
}

TEST_F(TerminalKeys, AMouseClickReportsItsCell) {
  // The mouse report carries button, column, row, so 0;33;10 is row 10, column 33. A final M is a
  // press, a small m a release.
  ASSERT_TRUE(t_.SendAndWaitFrame("\033[<0;33;10M"));
  EXPECT_EQ(EventText(), "mouse row=10 col=33 button=left press shift=0");
  ASSERT_TRUE(t_.SendAndWaitFrame("\033[<0;33;10m"));
  EXPECT_EQ(EventText(), "mouse row=10 col=33 button=left release shift=0");
  ASSERT_TRUE(t_.SendAndWaitFrame("\033[<2;80;25M"));
  EXPECT_EQ(EventText(), "mouse row=25 col=80 button=right press shift=0");
}

TEST_F(TerminalKeys, MotionIsReportedOnlyWhileAskedFor) {
  EXPECT_EQ(t_.MouseMode(), 1);  // presses and releases
  ASSERT_TRUE(t_.SendAndWaitFrame("m"));
  EXPECT_TRUE(t_.WaitUntil([&] { return t_.MouseMode() == 2; }, 2000));
  // 32 marks motion and is added to the button number: 32 + 0 is a drag with the left button.
  ASSERT_TRUE(t_.SendAndWaitFrame("\033[<32;41;11M"));
  EXPECT_EQ(EventText(), "mouse row=11 col=41 button=left motion shift=0");
  ASSERT_TRUE(t_.SendAndWaitFrame("m"));
  EXPECT_TRUE(t_.WaitUntil([&] { return t_.MouseMode() == 1; }, 2000));
}

// Does without the fixture, whose SetUp would already have started a probe with default options;
// the variable has to be in the environment before the start.
TEST(TerminalMouse, NoMouseWhenTurnedOff) {
  TerminalSession t;
  TerminalOptions o;
  o.env.push_back({"KALVIX_NOMOUSE", "1"});
  std::string error;
  ASSERT_TRUE(StartProbe(t, o, "", &error)) << error;
  EXPECT_EQ(t.MouseMode(), 0);
}

TEST_F(TerminalKeys, TheToneRingsTheBell) {
  // Counting from here leaves out bells rung during the start.
  const int before = t_.Bells();
  ASSERT_TRUE(t_.SendAndWaitFrame("b"));
  EXPECT_TRUE(t_.WaitUntil([&] { return t_.Bells() == before + 1; }, 2000));
}

}  // namespace
}  // namespace kvx
