/*
 * Checks a vertical scroll bar: where its thumb goes, what it draws and puts back, and what a
 * mouse press on it does. MakeScrollBar picks up the screen attribute, then UpdateScrollBar sets
 * the counts and draws, which fixes the thumb row that presses are compared with. Owner callbacks
 * append text to g_calls for the tests to compare. A release is queued before its press is
 * handled, because HandleScrollBarPress follows the button until it goes up.
 */
#include "windows/scroll_bar.h"

#include "window_test_console.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

std::vector<std::string> g_calls;
const ScrollOps kRecordingOps{
    [](int owner) { g_calls.push_back("up " + std::to_string(owner)); },
    [](int owner) { g_calls.push_back("down " + std::to_string(owner)); },
    [](int owner) { g_calls.push_back("pgup " + std::to_string(owner)); },
    [](int owner) { g_calls.push_back("pgdn " + std::to_string(owner)); },
    [](int owner, double f) { g_calls.push_back("to " + std::to_string(owner) + " " + std::to_string(f)); },
};

class ScrollBarTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    g_calls.clear();
    // Gives the bar's top cell a known attribute, which MakeScrollBar must pick up for the whole
    // column.
    con.Buffer().Put(5, 70, '|', 0x1B);
  }
  std::string Column(const ScrollBar& bar) {
    std::string s;
    for (int r = bar.top; r <= bar.bottom; ++r) s.push_back(static_cast<char>(con.Buffer().Get(r, bar.column).ch));
    return s;
  }
};

TEST_F(ScrollBarTest, ThumbRows) {
  struct Case {
    int top, bottom, fit, total, offset, want;
  };
  // In the last case offset 1 + 1 already reaches 12 - 10, so the thumb is on row 20. Offset 34
  // gets to row 10 by rounding instead: 5 + 1 + round(4 * 34 / 36).
  const Case cases[] = {
      {5, 10, 4, 40, 0, 5},    // 6 rows over 40 items at offset 0: on the up arrow's row
      {5, 10, 4, 40, 35, 10},  // offset + 1 reaches total - fit: on the down arrow's row
      {5, 10, 4, 40, 34, 10},
      {5, 10, 4, 40, 18, 8},   // 5 + 1 + round(4 * 18 / 36)
      {5, 10, 4, 40, 1, 6},
      {5, 10, 4, 40, 33, 10},  // 5 + 1 + round(4 * 33 / 36) = 10
      {3, 20, 10, 12, 1, 20},
  };
  for (const Case& c : cases) {
    ScrollBar bar = MakeScrollBar(70, c.top, c.bottom, 1, nullptr);
    bar.fit = c.fit;
    bar.total = c.total;
    EXPECT_EQ(ThumbRow(bar, c.offset), c.want) << c.top << " " << c.offset;
  }
}

TEST_F(ScrollBarTest, ShownWithArrowsShadeAndThumbAndHiddenWhenAllFit) {
  auto before = con.Buffer().Image();
  ScrollBar bar = MakeScrollBar(70, 5, 10, 3, &kRecordingOps);
  EXPECT_EQ(bar.attr, 0x1B);  // the attribute found on the screen where the bar goes
  UpdateScrollBar(bar, 4, 40, 0);
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(Column(bar), "\xFE\xB1\xB1\xB1\xB1\x1F");
  UpdateScrollBar(bar, 4, 40, 18);
  // Row 8 now carries the thumb, and the up arrow it covered at offset 0 is drawn again.
  EXPECT_EQ(Column(bar), "\x1E\xB1\xB1\xFE\xB1\x1F");
  for (int r = 5; r <= 10; ++r) EXPECT_EQ(con.Buffer().Get(r, 70).attr, 0x1B);
  UpdateScrollBar(bar, 40, 40, 0);
  EXPECT_FALSE(bar.visible);
  EXPECT_EQ(bar.thumbRow, 0);
  EXPECT_EQ(con.Buffer().Image(), before);  // the column's cells are back
}

TEST_F(ScrollBarTest, BlockCounts) {
  ScrollBar bar = MakeScrollBar(70, 5, 10, 3, nullptr);
  SetBlockScrollCounts(bar, 6, 20);
  EXPECT_EQ(bar.fit, 5);
  EXPECT_EQ(bar.total, 22);
  SetBlockScrollCounts(bar, 6, 127);
  EXPECT_EQ(bar.total, 127);
}

TEST_F(ScrollBarTest, KeyTranslation) {
  ScrollBar bar = MakeScrollBar(70, 5, 10, 3, nullptr);
  UpdateScrollBar(bar, 4, 40, 18);  // thumb on row 8
  struct Case {
    int row, col;
    MouseButton button;
    KeyCode want;
  };
  const Case cases[] = {
      {5, 70, MouseButton::kLeft, kKeyUp},    {10, 70, MouseButton::kLeft, kKeyDown},
      {6, 70, MouseButton::kLeft, kKeyPgUp},  {9, 70, MouseButton::kLeft, kKeyPgDn},
      {8, 70, MouseButton::kLeft, kNoKey},    {7, 71, MouseButton::kLeft, kNoKey},
      {1, 1, MouseButton::kRight, kKeyEsc},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollBarKey(bar, MouseEvent{c.row, c.col, c.button, true, false}), c.want)
        << c.row << "," << c.col;
  // Once hidden, the bar must ignore the same click on row 5 that gave kKeyUp above.
  HideScrollBar(bar);
  EXPECT_EQ(ScrollBarKey(bar, MouseEvent{5, 70, MouseButton::kLeft, true, false}), kNoKey);
}

TEST_F(ScrollBarTest, PressesCallTheOwner) {
  ScrollBar bar = MakeScrollBar(70, 5, 10, 7, &kRecordingOps);
  UpdateScrollBar(bar, 4, 40, 18);  // thumb on row 8
  struct Case {
    int row;
    int releaseRow, releaseCol;
    std::vector<std::string> want;
  };
  // The fraction passed on is the release row's distance from the top over the bar's span: row 6
  // gives (6 - 5) / (10 - 5) = 0.2 and row 10 gives 1.
  const Case cases[] = {
      {5, 5, 70, {"up 7"}},
      {10, 10, 70, {"down 7"}},
      {6, 6, 70, {"pgup 7"}},
      {9, 9, 70, {"pgdn 7"}},
      {9, 7, 70, {}},                   // released elsewhere: no page
      {8, 10, 70, {"to 7 1.000000"}},   // the thumb dragged to the bottom
      {8, 6, 70, {"to 7 0.200000"}},
      {8, 6, 71, {}},                   // released outside the bar's column
  };
  for (const Case& c : cases) {
    g_calls.clear();
    con.PushMouse(c.releaseRow, c.releaseCol, false);
    EXPECT_TRUE(HandleScrollBarPress(bar, MouseEvent{c.row, 70, MouseButton::kLeft, true, false}));
    EXPECT_EQ(g_calls, c.want) << c.row << " -> " << c.releaseRow;
  }
  EXPECT_FALSE(HandleScrollBarPress(bar, MouseEvent{4, 70, MouseButton::kLeft, true, false}));
}

// A clock that moves on by 5 hundredths at every reading, releasing the button at 100.
class RunningClockConsole : public WindowTestConsole {
 public:
  uint32_t Hundredths() override { return now_ += 5; }
  // Keeps the queued release hidden until the clock reaches 100, so the button appears held down.
  // Time moves only when Hundredths is read, so the number of repeats does not depend on the speed
  // of the machine.
  bool EventWaiting() override { return now_ >= 100 && HeadlessConsole::EventWaiting(); }

 private:
  uint32_t now_ = 0;
};

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
  struct Case {
    int row;
    std::string call;
    size_t count;  // once at once, then every 20 (up) or 10 (down) hundredths until 100
  };
  // Up makes one call at once and four repeats 20 apart; down makes one and nine repeats 10 apart.
  const Case cases[] = {{5, "up 7", 5}, {10, "down 7", 10}};
  for (const Case& c : cases) {
    RunningClockConsole clock;
    // Installed before the bar is made, since the bar reads and draws on the installed console.
    InstallConsole(&clock);
    g_calls.clear();
    ScrollBar bar = MakeScrollBar(70, 5, 10, 7, &kRecordingOps);
    UpdateScrollBar(bar, 4, 40, 18);
    clock.PushMouse(c.row, 70, false);
    HandleScrollBarPress(bar, MouseEvent{c.row, 70, MouseButton::kLeft, true, false});
    EXPECT_EQ(g_calls, std::vector<std::string>(c.count, c.call));
    // The clock console ends with this pass of the loop, so con must be installed again first.
    InstallConsole(&con);
  }
}

}  // namespace
}  // namespace kvx
