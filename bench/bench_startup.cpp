// Start-up to the first painted screen: the whole session on the headless console (read
// the settings, paint the start screen, Alt-X, save the settings), and the real program
// under a pseudo-terminal until the start screen stands on the terminal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console/headless_console.h"
#include "shell/session.h"
#include "terminal_harness.h"

namespace kvx {
namespace {

std::string MakeTempDir() {
  char tmpl[] = "/tmp/kvx-bench-XXXXXX";
  return ::mkdtemp(tmpl) != nullptr ? tmpl : "/tmp";
}

void BM_StartupHeadless(benchmark::State& state) {
  const std::string dir = MakeTempDir();
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    HeadlessConsole console;
    Console* old = InstallConsole(&console);
    console.PushExtended(45, kShiftAlt);  // Alt-X on the start screen quits at once
    RunSession({"COLOR"});
    InstallConsole(old);
  }
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMicrosecond);

void BM_StartupPty(benchmark::State& state) {
  const char* bin = std::getenv("KALVIX_BIN");
  const std::string program = bin != nullptr ? bin : KVX_KALVIX_BIN;
  const std::string dir = MakeTempDir();
  for (auto _ : state) {
    TerminalSession t;
    TerminalOptions o;
    o.env.push_back({"KALVIX_FRAME_MARK", "1"});
    o.workDir = dir;
    std::string error;
    if (!t.Start({program, "COLOR"}, o, &error) || !t.WaitForText(3, "Kalvix Main Menu", 10000)) {
      state.SkipWithError(error.empty() ? "no start screen" : error.c_str());
      break;
    }
    state.PauseTiming();
    t.Send("\x1bx");
    int status = 0;
    t.WaitExit(&status);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupPty)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace kvx
