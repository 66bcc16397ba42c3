// What the terminal is sent: a character typed into a cell costs a few bytes, and the
// picture that many small changes build up is the very one a full repaint draws, on
// terminals with 16, 8 and no colours, in black and white, with frames from the
// alternate character set, and in ASCII.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalvix_session.h"
#include "xterm_keys.h"

namespace kvx {
namespace {

using namespace xterm;

// Sends keys and returns the bytes the program sent for them, frame marks left out.
uint64_t BytesFor(TerminalSession& t, std::string_view keys) {
  const uint64_t bytes = t.BytesReceived();
  const uint32_t frame = t.Frame();
  if (!t.SendAndWaitFrame(keys)) return ~0ull;
  t.Settle(30);
  return t.BytesReceived() - bytes - FrameMarkBytes(frame, t.Frame());
}

std::vector<TerminalCell> Picture(const TerminalSession& t) {
  std::vector<TerminalCell> cells;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cells.push_back(t.Cell(r, c));
  return cells;
}

TEST(TerminalPainting, TypedCharactersCostFewBytesAndSmallChangesAddUpToTheRepaintedScreen) {
  struct Case {
    const char* term;
    std::vector<std::pair<std::string, std::string>> env;
  };
  const Case kCases[] = {{"xterm-256color", {}},
                         {"xterm-256color", {{"NO_COLOR", "1"}}},
                         {"xterm", {}},
                         {"vt100", {}},
                         {"linux", {}},
                         {"xterm-256color", {{"LC_ALL", "C"}}},
                         {"xterm-256color", {{"LC_ALL", "C.UTF-8"}, {"KALVIX_ASCII", "1"}}}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(testing::Message() << k.term << (k.env.empty() ? "" : " with " + k.env.back().first));
    TempWorkDir dir;
    TerminalSession t;
    TerminalOptions o;
    o.term = k.term;
    o.env = k.env;
    std::string error;
    ASSERT_TRUE(StartKalvix(t, o, dir.Path(), "2026-03-01", &error)) << error;
    t.Send(kAltA);
    ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
    t.Settle();

    // The first digit starts the entry; each one after it is the character and no more
    // than a short move.
    ASSERT_LT(BytesFor(t, "2"), 200u);
    for (const char* digit : {"4", "3", "4", "0", "0"}) EXPECT_LT(BytesFor(t, digit), 12u) << "digit " << digit;

    // Many small changes of every kind: cells typed, reformatted by Tab, rubbed out and
    // calculated, the cursor going back and forth.
    for (const char* keys : {"\t3/15/26", "\t5.25", "\t4/15/26", "\t348", kShiftTab, "\x7f", "9", "\t", "c",
                             kShiftTab, kShiftTab, kDel, "5.5", "\t", "c"})
      ASSERT_TRUE(t.SendAndWaitFrame(keys)) << keys;
    t.Settle();
    ASSERT_TRUE(AnyRowShows(t, "243,400.00"));
    const std::vector<std::string> text = t.ScreenText();
    const std::vector<TerminalCell> picture = Picture(t);
    const auto cursor = t.Cursor();

    // Too small and back: the whole screen is drawn again from the program's buffer.
    uint32_t frame = t.Frame();
    t.Resize(24, 80);
    ASSERT_TRUE(t.WaitForFrameAfter(frame));
    frame = t.Frame();
    t.Resize(25, 80);
    ASSERT_TRUE(t.WaitForFrameAfter(frame));
    t.Settle();
    EXPECT_EQ(t.ScreenText(), text);
    const std::vector<TerminalCell> repainted = Picture(t);
    for (size_t i = 0; i < picture.size(); ++i) {
      const TerminalCell& a = picture[i];
      const TerminalCell& b = repainted[i];
      SCOPED_TRACE(testing::Message() << "row " << i / 80 + 1 << " column " << i % 80 + 1);
      EXPECT_EQ(a.text, b.text);
      EXPECT_EQ(a.fg, b.fg);
      EXPECT_EQ(a.bg, b.bg);
      EXPECT_EQ(a.bold, b.bold);
      EXPECT_EQ(a.blink, b.blink);
      EXPECT_EQ(a.reverse, b.reverse);
      EXPECT_EQ(a.underline, b.underline);
      if (HasFailure()) break;
    }
    EXPECT_EQ(t.Cursor(), cursor);
  }
}

}  // namespace
}  // namespace kvx
