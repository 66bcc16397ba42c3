#include "quietlpt/key_decoder.h"

namespace kvx {

std::optional<std::uint8_t> KeyDecoder::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      if (byte == kKeyEsc) {
        state_ = State::kEscape;
        return std::nullopt;
      }
      return byte;
    case State::kEscape:
      // ESC [ and ESC O open the sequences of cursor and function keys; ESC and any other
      // byte is the terminal's Alt form of that key, ignored like any key we do not take.
      state_ = byte == '[' ? State::kControlSequence
               : byte == 'O' ? State::kSingleShift
                             : State::kGround;
      return std::nullopt;
    case State::kControlSequence:
      // Parameter and intermediate bytes (0x20..0x3F) go on and a final byte (0x40..0x7E)
      // ends the sequence; any other byte breaks it off and counts on its own, so a
      // Ctrl-C typed into a broken sequence is not lost.
      if (byte >= 0x20 && byte <= 0x3F) return std::nullopt;
      state_ = State::kGround;
      if (byte >= 0x40 && byte <= 0x7E) return std::nullopt;
      return Feed(byte);
    case State::kSingleShift:
      state_ = State::kGround;
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> KeyDecoder::Timeout() {
  if (state_ != State::kEscape) return std::nullopt;
  state_ = State::kGround;
  return kKeyEsc;
}

}  // namespace kvx
