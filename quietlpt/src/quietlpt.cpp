#include "quietlpt/quietlpt.h"

#include <cstdio>

namespace kvx {

int RunQuietLpt(int, char**) {
  std::puts("quietlpt: not built yet");
  return 0;
}

}  // namespace kvx
