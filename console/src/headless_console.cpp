#include "console/headless_console.h"

#include <cctype>

namespace kvx {

uint8_t ScanCodeForChar(char c) {
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  static const uint8_t first[] = {2, 16, 30, 44};
  if (c == ' ') return 57;
  if (c == '\r') return 28;
  if (c == '\t') return 15;
  if (c == 27) return 1;
  if (c == 8) return 14;
  if (c == '\\' || c == '|') return 43;
  for (int r = 0; r < 4; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || shifted[r][i] == c) return static_cast<uint8_t>(first[r] + i);
  return 0;
}

InputEvent HeadlessConsole::ReadEvent() {
  if (events_.empty()) {
    ++readsAfterEmpty;
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    e.key = {27, scan::kEsc};
    return e;
  }
  InputEvent e = events_.front();
  events_.pop_front();
  return e;
}

void HeadlessConsole::PushKey(uint8_t ch, uint8_t scanCode, uint8_t shift) {
  InputEvent e;
  e.kind = InputEvent::Kind::kKey;
  e.key = {ch, scanCode};
  e.shift = shift;
  events_.push_back(e);
}

void HeadlessConsole::PushChar(char c) {
  uint8_t shift = std::isupper(static_cast<unsigned char>(c)) ? kShiftLeft : 0;
  PushKey(static_cast<uint8_t>(c), ScanCodeForChar(c), shift);
}

void HeadlessConsole::PushText(std::string_view text) {
  for (char c : text) PushChar(c);
}

void HeadlessConsole::PushMouse(int row, int col, bool pressed, MouseButton b) {
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.mouse = {row, col, b, pressed, false};
  events_.push_back(e);
}

std::vector<std::string> HeadlessConsole::ScreenLines() const {
  std::vector<std::string> lines;
  for (int r = 1; r <= kScreenRows; ++r) lines.push_back(buffer_.RowText(r));
  return lines;
}

std::string HeadlessConsole::ScreenText() const {
  std::string s;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (r > 1) s.push_back('\n');
    s += buffer_.RowText(r);
  }
  return s;
}

}  // namespace kvx
