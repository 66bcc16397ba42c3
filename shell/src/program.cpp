#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/probe.h"
#include "console/terminal_console.h"
#include "shell/session.h"

namespace kvx {

int RunProgram(int argc, char** argv) {
  std::string error;
  std::unique_ptr<Console> terminal = OpenTerminalConsole(&error);
  if (!terminal) {
    // Not a terminal at all is a failure, not a silent success.
    std::fprintf(stderr, "kalvix: %s\n", error.empty() ? "cannot use this terminal" : error.c_str());
    return 2;
  }
  InstallConsole(terminal.get());
  int rc;
  if (const char* probe = std::getenv("KALVIX_PROBE"); probe != nullptr && std::strcmp(probe, "1") == 0) {
    rc = RunConsoleProbe(*terminal);
  } else {
    rc = RunSession(std::vector<std::string>(argv + 1, argv + argc), argc > 0 ? argv[0] : "");
  }
  InstallConsole(nullptr);
  return rc;
}

}  // namespace kvx
