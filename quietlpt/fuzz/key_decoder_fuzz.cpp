// Any bytes at quietlpt's question, with timeouts between some of them: the decoder never
// fails hard and gives only single keys, never a byte of an escape sequence's tail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quietlpt/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::KeyDecoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    // 0xFF stands for "no byte came in time".
    const std::optional<std::uint8_t> key = data[i] == 0xFF ? decoder.Timeout() : decoder.Feed(data[i]);
    if (key && data[i] != 0xFF && *key != data[i] && *key != kvx::kKeyEsc) std::abort();
  }
  return 0;
}
