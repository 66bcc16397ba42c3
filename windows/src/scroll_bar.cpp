/*
 * Draws a vertical scroll bar over one screen column and turns mouse presses on it into owner
 * callbacks or keys. MakeScrollBar copies the cells beneath, so it must run before the bar is
 * drawn; UpdateScrollBar then draws the bar or, when everything fits, puts those cells back. The
 * end rows step by a line, the thumb can be dragged, and the rows between page up or down.
 */
#include "windows/scroll_bar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "console/console.h"
#include "windows/key_codes.h"

namespace kvx {

namespace {

constexpr uint32_t kUpRepeat = 20;    // hundredths
constexpr uint32_t kDownRepeat = 10;
// A console clock that stands still this long in real time (a scripted test with nothing
// left to give) counts as the button let go, so a hold never spins for ever.
constexpr auto kFrozenClock = std::chrono::milliseconds(300);

bool OnBar(const ScrollBar& bar, const MouseEvent& m) {
  return bar.visible && bar.mouseArea && m.col == bar.column && m.row >= bar.top &&
         m.row <= bar.bottom;
}

void Call(void (*op)(int), int owner) {
  if (op != nullptr) op(owner);
}

// Reads the mouse until the button goes up, stepping every interval hundredths while it is
// held (interval 0: no steps). Gives the release.
MouseEvent HoldUntilRelease(const MouseEvent& press, uint32_t interval, void (*step)(int), int owner) {
  Console& con = TheConsole();
  con.SetMouseMotion(true);
  // Stands in for the real release, at the press position, when the loop ends because the clock
  // stood still.
  MouseEvent release = press;
  release.pressed = false;
  uint32_t last = con.Hundredths();
  auto lastTick = std::chrono::steady_clock::now();
  for (;;) {
    if (con.EventWaiting()) {
      InputEvent e = con.ReadEvent();
      if (e.kind == InputEvent::Kind::kMouse && !e.mouse.pressed && !e.mouse.motion) {
        release = e.mouse;
        break;
      }
      continue;
    }
    uint32_t now = con.Hundredths();
    auto real = std::chrono::steady_clock::now();
    if (now != last) lastTick = real;
    // Unsigned subtraction stays right if the count wraps: from 4294967290 to 14 is 20.
    if (interval != 0 && now - last >= interval) {
      Call(step, owner);
      con.Flush();
      last = now;
    } else if (real - lastTick > kFrozenClock) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  con.SetMouseMotion(false);
  return release;
}

void DrawBar(ScrollBar& bar) {
  CellBuffer& screen = TheConsole().Buffer();
  for (int r = bar.top; r <= bar.bottom; ++r) {
    uint8_t ch = r == bar.top ? kArrowUpChar : r == bar.bottom ? kArrowDownChar : kShadeChar;
    if (r == bar.thumbRow) ch = kThumbChar;
    screen.Put(r, bar.column, ch, bar.attr);
  }
}

}  // namespace

ScrollBar MakeScrollBar(int column, int top, int bottom, int owner, const ScrollOps* ops) {
  ScrollBar bar;
  bar.column = column;
  bar.top = top;
  bar.bottom = std::max(bottom, top);
  bar.owner = owner;
  bar.ops = ops;
  const CellBuffer& screen = TheConsole().Buffer();
  bar.attr = screen.Get(top, column).attr;
  for (int r = bar.top; r <= bar.bottom; ++r) bar.saved.push_back(screen.Get(r, column));
  return bar;
}

void SetBlockScrollCounts(ScrollBar& bar, int visibleRows, int lineCount) {
  bar.fit = visibleRows - 1;
  bar.total = std::min(lineCount + 2, kMaxScrollItems);
}

int ThumbRow(const ScrollBar& bar, int offset) {
  int span = bar.total - bar.fit;
  if (offset <= 0 || span <= 0) return bar.top;
  // The last offset is span - 1 and puts the thumb on the bottom row. With top 2, bottom 22, total
  // 100 and fit 20, span is 80: offset 79 gives row 22, and offset 40 gives 19 * 40 / 80 = 9.5,
  // rounded to 10, so row 13.
  if (offset + 1 >= span) return bar.bottom;
  double inner = bar.bottom - bar.top - 1;
  return bar.top + 1 + static_cast<int>(std::lround(inner * offset / span));
}

void HideScrollBar(ScrollBar& bar) {
  // The saved cells go back only if the bar is showing; otherwise they would overwrite whatever
  // stands in the column now.
  if (bar.visible) {
    CellBuffer& screen = TheConsole().Buffer();
    for (size_t i = 0; i < bar.saved.size(); ++i) {
      const ScreenCell& c = bar.saved[i];
      screen.Put(bar.top + static_cast<int>(i), bar.column, c.ch, c.attr);
    }
  }
  bar.visible = false;
  bar.thumbRow = 0;
}

void UpdateScrollBar(ScrollBar& bar, int fit, int total, int offset) {
  bar.fit = fit;
  bar.total = total;
  if (fit >= total) {
    HideScrollBar(bar);
    return;
  }
  bar.visible = true;
  bar.thumbRow = ThumbRow(bar, offset);
  DrawBar(bar);
}

bool HandleScrollBarPress(ScrollBar& bar, const MouseEvent& press) {
  if (!OnBar(bar, press) || press.button != MouseButton::kLeft) return false;
  static const ScrollOps kNone;
  const ScrollOps& ops = bar.ops != nullptr ? *bar.ops : kNone;
  // The end rows are tested first, so a thumb resting on one acts as an arrow. One step comes at
  // once, the rest while the button is held.
  if (press.row == bar.top) {
    Call(ops.lineUp, bar.owner);
    HoldUntilRelease(press, kUpRepeat, ops.lineUp, bar.owner);
  } else if (press.row == bar.bottom) {
    Call(ops.lineDown, bar.owner);
    HoldUntilRelease(press, kDownRepeat, ops.lineDown, bar.owner);
  } else if (press.row == bar.thumbRow) {
    MouseEvent up = HoldUntilRelease(press, 0, nullptr, bar.owner);
    if (up.col == bar.column && ops.toFraction != nullptr) {
      int row = std::clamp(up.row, bar.top, bar.bottom);
      // The thumb is between the end rows here, so bottom is greater than top and the divisor is
      // not zero. With top 3 and bottom 13, a release on row 8 gives 0.5.
      ops.toFraction(bar.owner, static_cast<double>(row - bar.top) / (bar.bottom - bar.top));
    }
  } else {
    MouseEvent up = HoldUntilRelease(press, 0, nullptr, bar.owner);
    // Paging waits for the release and happens only on the cell pressed, so moving away first
    // cancels it.
    if (up.row == press.row && up.col == press.col)
      Call(press.row < bar.thumbRow ? ops.pageUp : ops.pageDown, bar.owner);
  }
  return true;
}

// Uses the same zones as HandleScrollBarPress, but answers from the press alone without waiting
// for the release.
KeyCode ScrollBarKey(const ScrollBar& bar, const MouseEvent& press) {
  if (press.button == MouseButton::kRight) return kKeyEsc;
  if (press.button != MouseButton::kLeft || !OnBar(bar, press)) return kNoKey;
  if (press.row == bar.top) return kKeyUp;
  if (press.row == bar.bottom) return kKeyDown;
  if (press.row < bar.thumbRow) return kKeyPgUp;
  if (press.row > bar.thumbRow) return kKeyPgDn;
  return kNoKey;
}

}  // namespace kvx
