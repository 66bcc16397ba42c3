// A worked example on the headless console: Alt-F1 to the shown example (the index read,
// the list shown and chosen from, the user's worksheet put aside, the example loaded and
// its explanation drawn), and leaving it (the user's worksheet loaded back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/headless_console.h"
#include "examples/worked_examples.h"
#include "files/file_places.h"
#include "fincore/recording_reporter.h"
#include "windows/window_stack.h"
#include "worksheet/cell_entry.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

void BM_ExampleShownAndLeft(benchmark::State& state) {
  char tmpl[] = "/tmp/kvx-bench-examples-XXXXXX";
  const std::string dir = std::string(::mkdtemp(tmpl)) + "/";
  HeadlessConsole con;
  con.SetMouse(false);
  Console* old = InstallConsole(&con);
  RecordingReporter reporter;
  ScopedReporter scoped(&reporter);
  SetSupportDirectory(KVX_SUPPORT_BUILD_DIR);
  SettingsInForce().networkPath.Set(dir);
  SetDataDirectory(dir);
  const bool leaving = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    ClearScreenData(kAMZ);
    AcceptEntry(8, 1, 50, "10000");
    if (leaving) {
      con.PushKey(13, 28);
      StartExample(*ChooseExample('A'), kAMZ);
      DrawExampleOverlay();
    }
    state.ResumeTiming();
    if (leaving) {
      LeaveExample();
    } else {
      con.PushKey(13, 28);  // the first example of the list
      StartExample(*ChooseExample('A'), kAMZ);
      DrawExampleOverlay();
      state.PauseTiming();
      LeaveExample();
      state.ResumeTiming();
    }
  }
  ResetWindowStack();
  InstallConsole(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExampleShownAndLeft)->Arg(0)->Arg(1)->ArgNames({"leave"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
