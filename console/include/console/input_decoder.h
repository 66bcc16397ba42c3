// The pure input decoder: bytes from a terminal, each batch stamped with the time it
// arrived, become DOS key codes, mouse events and nothing else. It touches no clock and no
// tty, so every sequence a terminal can send is checked by a table test.
//
// It reads the xterm family's sequences (CSI and SS3 keys with modifier parameters, the
// rxvt and Linux-console variants), xterm's modifyOtherKeys and the kitty keyboard
// protocol (for the keys a plain terminal cannot tell apart: Shift-Enter, Ctrl-Enter,
// Shift+Ctrl letters), SGR and X10 mouse reports, and UTF-8 text (mapped to CP437).
// An Esc followed within kEscDelayMs by another byte is Alt with that key; an Esc alone is
// the Esc key once the delay has passed.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace kvx {

class InputDecoder {
 public:
  static constexpr uint32_t kEscDelayMs = 25;

  // Adds a sequence that the terminal's own description names for a key, for terminals
  // whose keys the built-in grammar does not know. Returns false (and adds nothing) when
  // the grammar already decodes the sequence, so a description can never re-map a key.
  bool AddSequence(std::string_view bytes, KeyCode key, uint8_t shift);

  // Bytes that arrived at nowMs (any monotonic millisecond count).
  void Feed(std::string_view bytes, uint32_t nowMs);
  // The next complete event, if any. An unfinished sequence completes when kEscDelayMs
  // have passed since its last byte: a lone Esc is the Esc key, a torn sequence is dropped.
  bool Next(uint32_t nowMs, InputEvent* out);
  // Milliseconds from nowMs until Next can complete a waiting sequence without new bytes;
  // -1 when nothing waits.
  int MsUntilTimeout(uint32_t nowMs) const;
  // Forgets everything waiting (the key buffer is discarded).
  void Reset();

 private:
  enum class Step { kEvent, kDrop, kIncomplete };
  Step ParseOne(std::string_view s, bool final, InputEvent* ev, size_t* used);
  Step ParseCsi(std::string_view s, bool final, InputEvent* ev, size_t* used);
  Step ParseSs3(std::string_view s, bool final, InputEvent* ev, size_t* used);
  Step ParseMouseSgr(std::string_view params, char finalByte, InputEvent* ev);
  Step ParseMouseX10(std::string_view s, InputEvent* ev, size_t* used);
  void Drain(bool final);

  struct Extra {
    std::string bytes;
    InputEvent event;
  };
  std::vector<Extra> extras_;
  std::string pending_;
  std::deque<InputEvent> ready_;
  uint32_t lastByteMs_ = 0;
  MouseButton held_ = MouseButton::kNone;  // X10 releases do not say which button
};

}  // namespace kvx
