/*
 * Stands in for a real console: input comes from a queue filled by the Push functions, and the
 * screen is read back from the buffer as text. Events come out in the order they were pushed.
 */
#include "console/headless_console.h"

#include <cstdio>
#include <cstdlib>

#include <cctype>

#include "console/dos_keys.h"

namespace kvx {

InputEvent HeadlessConsole::ReadEvent() {
  if (events_.empty()) {
    // With a limit of 2, two reads of an empty queue return Esc, so that a program can back out,
    // and the third aborts instead of looping forever. Nothing here resets the count.
    if (++readsAfterEmpty > maxReadsAfterEmpty) {
      std::fprintf(stderr, "headless console: the key script ran dry and the program kept reading\n");
      std::abort();
    }
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    e.key = {27, scan::kEsc};
    return e;
  }
  InputEvent e = events_.front();
  events_.pop_front();
  NoteEvent(e);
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
  // Only capitals set the Shift bit.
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
  // Screen rows count from 1 to kScreenRows, both included.
  for (int r = 1; r <= kScreenRows; ++r) lines.push_back(buffer_.RowText(r));
  return lines;
}

std::string HeadlessConsole::ScreenText() const {
  std::string s;
  for (int r = 1; r <= kScreenRows; ++r) {
    // The line feed goes between rows, so none follows the last.
    if (r > 1) s.push_back('\n');
    s += buffer_.RowText(r);
  }
  return s;
}

}  // namespace kvx
