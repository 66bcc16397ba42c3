// Any bytes as PORTS.%: the reader never fails hard, and what it accepts is usable: a
// route of every kind names a target without control characters, and a serial format
// stays within what a serial line can be set to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/ports_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kvx::PortRoutes routes = kvx::ParsePortsFile(text);
  for (const kvx::PortRoute& r : routes) {
    const bool needsTarget = r.kind == kvx::RouteKind::kQueue || r.kind == kvx::RouteKind::kDevice ||
                             r.kind == kvx::RouteKind::kFile;
    if (needsTarget && r.target.empty()) std::abort();
    for (char c : r.target)
      if (static_cast<unsigned char>(c) < 0x20) std::abort();
    if (r.serial.given && (r.serial.baud <= 0 || r.serial.dataBits < 5 || r.serial.dataBits > 8 ||
                           r.serial.stopBits < 1 || r.serial.stopBits > 2))
      std::abort();
  }
  return 0;
}
