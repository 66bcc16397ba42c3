#include "shell/start_screen.h"

#include <array>
#include <string_view>

#include "console/console.h"
#include "console/key.h"
#include "shell/version.h"

namespace kvx {

namespace {

struct MainMenuItem {
  std::string_view text;
  uint8_t altScan;  // the Alt key that chooses it
};

// Alt scan codes: P 25, N 49, M 50, A 30, I 23, R 19, X 45.
constexpr std::array<MainMenuItem, 7> kItems = {{
    {"Present value             Alt-P", 25},
    {"Chronological             Alt-N", 49},
    {"Mortgage                  Alt-M", 50},
    {"Amortization              Alt-A", 30},
    {"Investment                Alt-I", 23},
    {"Arbitrary loan            Alt-R", 19},
    {"Quit program              Alt-X", 45},
}};

constexpr int kLeft = 22, kRight = 59, kTop = 5;

void PaintStartScreen(int highlighted) {
  CellBuffer& s = TheConsole().Buffer();
  s.Clear(0x17);
  const uint8_t frame = 0x1F, item = 0x30, hi = 0x0F;
  int bottom = kTop + static_cast<int>(kItems.size()) + 1;
  s.Fill(kTop, kLeft, bottom, kRight, ' ', item);
  for (int c = kLeft; c <= kRight; ++c) {
    s.Put(kTop, c, 0xCD, frame);
    s.Put(bottom, c, 0xCD, frame);
  }
  for (int r = kTop; r <= bottom; ++r) {
    s.Put(r, kLeft, 0xBA, frame);
    s.Put(r, kRight, 0xBA, frame);
  }
  s.Put(kTop, kLeft, 0xC9, frame);
  s.Put(kTop, kRight, 0xBB, frame);
  s.Put(bottom, kLeft, 0xC8, frame);
  s.Put(bottom, kRight, 0xBC, frame);
  constexpr std::string_view title = " Kalvix Main Menu ";
  s.PutText(kTop, kLeft + (kRight - kLeft + 1 - static_cast<int>(title.size())) / 2, title, frame);
  for (size_t i = 0; i < kItems.size(); ++i) {
    int row = kTop + 1 + static_cast<int>(i);
    uint8_t a = static_cast<int>(i) == highlighted ? hi : item;
    s.Fill(row, kLeft + 1, row, kRight - 1, ' ', a);
    s.PutText(row, kLeft + 3, kItems[i].text, a);
  }
  s.PutText(20, 3, "Kalvix " + VersionText() + "  -  a financial calculator for the terminal", 0x17);
  s.PutText(21, 3, "Copyright the Kalvix developers. All rights reserved.", 0x17);
  s.Fill(25, 1, 25, kScreenCols, ' ', 0x70);
  s.PutText(25, 2, "\x18\x19\xF9Move  \x11\xD9\xF9Select  Alt-X\xF9Quit", 0x70);
  TheConsole().SetCursorShape(CursorShape::kHidden);
  TheConsole().Flush();
}

}  // namespace

int StartScreenAnswer(unsigned char ch, unsigned char scanCode, unsigned char shift) {
  if (ch != 0) return 0;
  switch (scanCode) {
    case 25: return 1;
    case 49: return 2;
    case 50: return 3;
    case 30: return 4;
    case 23: return 5;
    case 19: return 6;
    case 45: return (shift & kShiftAny) ? 254 : 255;
    default: return 0;
  }
}

int StartScreen() {
  int highlighted = 0;
  const int count = static_cast<int>(kItems.size());
  for (;;) {
    PaintStartScreen(highlighted);
    InputEvent e = TheConsole().ReadEvent();
    if (e.kind == InputEvent::Kind::kMouse) {
      int row = e.mouse.row - kTop - 1;
      if (e.mouse.pressed && e.mouse.col > kLeft && e.mouse.col < kRight && row >= 0 && row < count)
        return StartScreenAnswer(0, kItems[static_cast<size_t>(row)].altScan, 0);
      continue;
    }
    if (e.kind != InputEvent::Kind::kKey) continue;
    if (int answer = StartScreenAnswer(e.key.ch, e.key.scan, e.shift); answer != 0) return answer;
    if (e.key.ch == 0 && e.key.scan == scan::kUp) highlighted = (highlighted + count - 1) % count;
    if (e.key.ch == 0 && e.key.scan == scan::kDown) highlighted = (highlighted + 1) % count;
    if (e.key.ch == 13)
      return StartScreenAnswer(0, kItems[static_cast<size_t>(highlighted)].altScan, 0);
  }
}

}  // namespace kvx
