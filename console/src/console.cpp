#include "console/console.h"

#include "console/headless_console.h"

namespace kvx {

namespace {
Console* g_console = nullptr;
}

Console& TheConsole() {
  if (g_console == nullptr) {
    // A program part used before the shell installed a back end (a unit test that did not
    // ask for one) still gets a working screen rather than a crash.
    static HeadlessConsole fallback;
    g_console = &fallback;
  }
  return *g_console;
}

Console* InstallConsole(Console* console) {
  Console* old = g_console;
  g_console = console;
  return old;
}

bool HasConsole() { return g_console != nullptr; }

}  // namespace kvx
