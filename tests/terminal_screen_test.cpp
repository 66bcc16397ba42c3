// What the program's screen looks like on a real terminal: colours in the right order,
// blink, the CP437 glyphs (or their ASCII look-alikes), and the same screen again after
// the terminal was too small for a while.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "console/probe.h"
#include "kalvix_session.h"
#include "probe_session.h"

namespace kvx {
namespace {

struct SampleLook {
  uint8_t attr;
  int fg, bg;  // terminal palette: 1 red, 3 yellow, 4 blue, 7 white; +8 bright
  bool bold, blink;
};

const ProbeSample& SampleOf(uint8_t attr) {
  for (const ProbeSample& s : kProbeSamples)
    if (s.attr == attr) return s;
  return kProbeSamples[0];
}

void ExpectLooks(const TerminalSession& t, const std::vector<SampleLook>& looks, const char* term) {
  for (const SampleLook& l : looks) {
    const ProbeSample& s = SampleOf(l.attr);
    for (int i = 0; i < kProbeSampleWidth; ++i) {
      TerminalCell c = t.Cell(s.row, s.col + i);
      SCOPED_TRACE(testing::Message() << term << " attribute " << std::hex << int(l.attr) << " cell " << i);
      EXPECT_EQ(c.fg, l.fg);
      EXPECT_EQ(c.bg, l.bg);
      EXPECT_EQ(c.bold, l.bold);
      EXPECT_EQ(c.blink, l.blink);
    }
  }
}

TEST(TerminalScreen, AttributesShowInTheirColours) {
  // 16 colours: bright foregrounds are palette 8-15. The message line's white on red and
  // the Default cells' yellow on blue catch a red/blue swap.
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartProbe(t, TerminalOptions{}, "", &error)) << error;
  ExpectLooks(t,
              {{0x1E, 11, 4, false, false},
               {0x4F, 15, 1, false, false},
               {0x9F, 15, 4, false, true},
               {0x1F, 15, 4, false, false},
               {0x70, 0, 7, false, false},
               {0x07, 7, 0, false, false}},
              "xterm-256color");
  // The cursor stands where the probe put it.
  EXPECT_EQ(t.Cursor(), std::make_pair(kProbeEventRow, 2));
  EXPECT_TRUE(t.CursorVisible());
}

TEST(TerminalScreen, EightColourTerminalsShowBrightAsBold) {
  TerminalSession t;
  TerminalOptions o;
  o.term = "xterm";
  std::string error;
  ASSERT_TRUE(StartProbe(t, o, "", &error)) << error;
  ExpectLooks(t, {{0x1E, 3, 4, true, false}, {0x4F, 7, 1, true, false}, {0x9F, 7, 4, true, true}}, "xterm");
}

TEST(TerminalScreen, GlyphsShowInEveryLocale) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    const char* glyphs;
  };
  const Case kCases[] = {
      {"UTF-8 locale", {{"LC_ALL", "C.UTF-8"}}, "┌─┐│└┘╔═╗║╚╝▲▼►◄↑↓→←∙■░▒▓█"},
      // A bare C locale says nothing of UTF-8: frames, shades and the bullet come from the
      // terminal's alternate character set (double lines as single ones); what the set
      // lacks here (arrows, blocks) is drawn as its ASCII look-alike.
      {"bare C locale", {{"LC_ALL", "C"}}, "┌─┐│└┘┌─┐│└┘^v><^v><·#▒▒▒#"},
      {"ASCII look-alikes", {{"LC_ALL", "C.UTF-8"}, {"KALVIX_ASCII", "1"}}, "+-+|+++=+|++^v><^v><.#.:##"},
  };
  for (const Case& c : kCases) {
    TerminalSession t;
    TerminalOptions o;
    o.env = c.env;
    std::string error;
    ASSERT_TRUE(StartProbe(t, o, "", &error)) << c.name << ": " << error;
    EXPECT_EQ(t.RowText(kProbeGlyphRow).substr(1, std::string(c.glyphs).size()), c.glyphs) << c.name;
  }
}

TEST(TerminalScreen, ATooSmallTerminalAsksToBeEnlargedAndThenShowsTheSameScreen) {
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartProbe(t, TerminalOptions{}, "", &error)) << error;
  ASSERT_TRUE(t.SendAndWaitFrame("\033OP"));  // something on the screen besides the paint
  t.Settle();
  const std::vector<std::string> before = t.ScreenText();
  const TerminalCell blinkBefore = t.Cell(SampleOf(0x9F).row, SampleOf(0x9F).col);

  uint32_t frame = t.Frame();
  t.Resize(24, 79);
  ASSERT_TRUE(t.WaitForFrameAfter(frame));
  bool asked = false;
  for (const std::string& row : t.ScreenText()) asked |= row.find("Please enlarge the terminal") != std::string::npos;
  EXPECT_TRUE(asked);

  // Keys typed while nothing can be seen are not acted on.
  t.Send("\033OQ");
  t.Settle();
  frame = t.Frame();
  t.Resize(25, 80);
  ASSERT_TRUE(t.WaitForFrameAfter(frame));
  t.Settle();
  EXPECT_EQ(t.ScreenText(), before);
  const TerminalCell blinkAfter = t.Cell(SampleOf(0x9F).row, SampleOf(0x9F).col);
  EXPECT_EQ(blinkAfter.blink, blinkBefore.blink);
  EXPECT_EQ(blinkAfter.bg, blinkBefore.bg);
}

// The way out still works while the screen is too small to show anything, as its request
// says: Alt-X and the answers to the exit questions.
TEST(TerminalScreen, ATooSmallTerminalStillLetsTheUserLeave) {
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-03-01", "\x1b" "a", "AMORTIZATION SCREEN", &error)) << error;
  t.Settle();
  t.Resize(20, 60);
  EXPECT_TRUE(t.WaitUntil([&] {
    for (const std::string& row : t.ScreenText())
      if (row.find("(Alt-X, then Y, leaves Kalvix)") != std::string::npos) return true;
    return false;
  }));
  t.Send("5");       // dropped: nothing is typed into a cell nobody can see
  t.Send("\x1b" "x");  // Alt-X
  t.Settle();
  t.Send("y");       // the exit question; nothing is unsaved
  int status = 0;
  ASSERT_TRUE(t.WaitExit(&status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(t.SttySettings(), t.SttyAtStart());
}

}  // namespace
}  // namespace kvx
