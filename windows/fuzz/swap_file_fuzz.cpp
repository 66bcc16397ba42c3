// Any bytes as a screen swap file: the reader takes exactly one whole screen image and
// nothing else, and never fails hard.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows/swap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    char dir[] = "/tmp/kvx-swap-fuzz-XXXXXX";
    return std::string(::mkdtemp(dir)) + "/TEMPSCR.1";
  }();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return 0;
  const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (!written) return 0;
  kvx::ScreenImage image{};
  const bool ok = kvx::LoadSwapFile(path, &image);
  if (ok != (size == image.size())) std::abort();
  if (ok && std::memcmp(image.data(), data, size) != 0) std::abort();
  return 0;
}
