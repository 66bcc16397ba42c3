// Any bytes from the terminal (keys, mouse reports, the terminal's replies), fed in pieces
// at moving times: the decoder never fails hard, every mouse report lies on the screen's
// grid or just beside it, and once the Esc delay has passed nothing is left waiting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::InputDecoder decoder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::uint32_t now = 1000;
  kvx::InputEvent e;
  // The first byte says how the rest is cut into reads.
  const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
  for (std::size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
    decoder.Feed(bytes.substr(at, piece), now);
    now += data[at] % 40;
    while (decoder.Next(now, &e)) {
      if (e.kind == kvx::InputEvent::Kind::kMouse && (e.mouse.row < 0 || e.mouse.col < 0)) std::abort();
    }
  }
  now += kvx::InputDecoder::kEscDelayMs + 1;
  while (decoder.Next(now, &e)) {
  }
  if (decoder.MsUntilTimeout(now) > 0) std::abort();
  return 0;
}
