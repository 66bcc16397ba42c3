// Turns the bytes a terminal sends into single keys. A function key or an arrow arrives as
// an escape sequence: ESC followed at once by more bytes ("\x1b[A", "\x1bOP", "\x1b[15~");
// such a sequence is swallowed whole, up to its final byte even when a slow line delivers
// it in pieces, so that it is never taken for the Esc key and its letters are never taken
// for typed ones. An ESC with nothing after it in time is Esc. The decoder is pure: the
// caller says when no byte came in time.
#pragma once
#include <cstdint>
#include <optional>

namespace kvx {

class KeyDecoder {
 public:
  // The key completed by this byte, if any.
  std::optional<std::uint8_t> Feed(std::uint8_t byte);
  // No byte came in time: a lone ESC is the Esc key; a sequence under way goes on.
  std::optional<std::uint8_t> Timeout();
  // True after an ESC, while the caller should wait only briefly for the next byte.
  bool Pending() const { return state_ == State::kEscape; }

 private:
  enum class State { kGround, kEscape, kControlSequence, kSingleShift };
  State state_ = State::kGround;
};

inline constexpr std::uint8_t kKeyEsc = 0x1B;
inline constexpr std::uint8_t kKeyCtrlC = 0x03;

}  // namespace kvx
