#include "shell/program.h"

#include <cstdio>

namespace kvx {

int RunProgram(int, char**) {
  std::fputs("kalvix: not built yet\n", stderr);
  return 1;
}

}  // namespace kvx
