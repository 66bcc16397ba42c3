// The headless back end: the same buffer, events from a script, a clock the test sets.
// Screen tests drive the whole program with it and read the screen back as text.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace kvx {

class HeadlessConsole : public Console {
 public:
  void Flush() override { ++flushes_; buffer_.ClearDirty(); }
  InputEvent ReadEvent() override;
  bool EventWaiting() override { return !events_.empty(); }
  bool PeekEvent(InputEvent& event) override {
    if (events_.empty()) return false;
    event = events_.front();
    return true;
  }
  // A test's script is what the user types later, not type-ahead: discarding keeps it and
  // only counts the request.
  void DiscardInput() override { ++discards_; }
  int Discards() const { return discards_; }
  void Tone(int hz, int ms) override { tones_.push_back({hz, ms}); }
  uint32_t Hundredths() override { return clock_; }
  bool ColorCapable() const override { return color_; }
  bool MousePresent() const override { return mouse_; }

  // Script helpers.
  void PushKey(uint8_t ch, uint8_t scan, uint8_t shift = 0);
  void PushChar(char c);                 // a plain typed character, scan code looked up
  void PushText(std::string_view text);  // each character as PushChar
  void PushExtended(uint8_t scan, uint8_t shift = 0) { PushKey(0, scan, shift); }
  void PushMouse(int row, int col, bool pressed, MouseButton b = MouseButton::kLeft);
  void PushEvent(const InputEvent& e) { events_.push_back(e); }
  size_t PendingEvents() const { return events_.size(); }

  void SetClock(uint32_t hundredths) { clock_ = hundredths; }
  void AdvanceClock(uint32_t hundredths) { clock_ += hundredths; }
  void SetColor(bool c) { color_ = c; }
  void SetMouse(bool m) { mouse_ = m; }

  struct ToneRecord { int hz, ms; };
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  int Flushes() const { return flushes_; }
  // The screen as 25 lines of 80 characters (CP437 bytes as they are).
  std::vector<std::string> ScreenLines() const;
  std::string ScreenText() const;  // the 25 lines joined with '\n'

  // Called when the script runs dry; by default it pushes Esc so a test never hangs.
  // A program that keeps reading once the script ran dry is stuck in a loop the script
  // did not foresee; after this many reads the test aborts instead of hanging.
  size_t readsAfterEmpty = 0;
  size_t maxReadsAfterEmpty = 200;

 private:
  std::deque<InputEvent> events_;
  std::vector<ToneRecord> tones_;
  uint32_t clock_ = 0;
  bool color_ = true;
  bool mouse_ = true;
  int flushes_ = 0;
  int discards_ = 0;
};

// The BIOS scan code of a plain ASCII character on a US keyboard (0 when none).
uint8_t ScanCodeForChar(char c);

}  // namespace kvx
