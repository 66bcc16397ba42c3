// A length-prefixed text of fixed capacity, laid out as the settings file stores it: one
// length byte (0..N) followed by N character bytes. A length byte beyond the capacity can
// only come from a damaged file; reading such a string never goes past its N bytes.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kvx {

template <std::size_t N>
struct PString {
  static constexpr std::size_t kCapacity = N;

  std::uint8_t length;
  char chars[N];

  bool LengthValid() const { return length <= N; }

  std::string_view View() const { return {chars, std::min<std::size_t>(length, N)}; }
  std::string Str() const { return std::string(View()); }

  // Leaves the string as it was and answers false when the text does not fit. The bytes
  // after the text are zeroed, so that equal texts are equal byte for byte.
  bool Set(std::string_view text) {
    if (text.size() > N) return false;
    length = static_cast<std::uint8_t>(text.size());
    std::memcpy(chars, text.data(), text.size());
    std::memset(chars + text.size(), 0, N - text.size());
    return true;
  }

  void ZeroTail() {
    std::size_t used = std::min<std::size_t>(length, N);
    std::memset(chars + used, 0, N - used);
  }
};

static_assert(sizeof(PString<8>) == 9 && alignof(PString<8>) == 1);

}  // namespace kvx
