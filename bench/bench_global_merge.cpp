// The global merge's cost: one payment merged into 200 saved present value worksheets of
// 100 single payments each, every one loaded, given the line in its place, recalculated
// and saved again. Reported per worksheet, in wall time: every save is flushed to the disk
// before it replaces the old file, and that wait is most of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "console/headless_console.h"
#include "files/file_places.h"
#include "files/screen_file.h"
#include "merge/global_runs.h"
#include "present_value/present_value_screen.h"
#include "windows/window_stack.h"
#include "worksheet/cell_access.h"
#include "worksheet/line_ops.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr int kWorksheets = 200, kLinesEach = 100;

void FillPayments(int lines, int firstYear) {
  ClearScreenData(kPVL);
  for (int n = 1; n <= lines; ++n) {
    WriteDate(n, 1, CellState::kInput, MakeDate(firstYear + n / 12, 1 + n % 12, 1));
    WriteNumber(n, 2, CellState::kInput, 100.0 + n);
  }
  WriteDate(1, 10, CellState::kInput, MakeDate(2026, 1, 1));
  WriteNumber(1, 11, CellState::kInput, 0.05);
}

void BM_GlobalMergeIntoSavedWorksheets(benchmark::State& state) {
  HeadlessConsole con;
  Console* previous = InstallConsole(&con);
  ResetWindowStack();
  ResetSettingsInForce();
  const ScreenRegistration screens[] = {&RegisterPresentValueScreen};
  RegisterScreens(screens);
  char pattern[] = "/tmp/kvx-bench-merge-XXXXXX";
  const std::string dir = std::string(::mkdtemp(pattern)) + "/";
  SettingsInForce().networkPath.Set(dir);
  SetDataDirectory(dir);
  SetSafetyCopyDirectory(dir);
  FillPayments(kLinesEach, 2026);
  for (int i = 0; i < kWorksheets; ++i) SaveScreenFile(dir + "W" + std::to_string(i) + ".PVL");
  for (auto _ : state) {
    state.PauseTiming();
    FillPayments(1, 2031);  // one payment in the middle of every worksheet's dates
    state.ResumeTiming();
    benchmark::DoNotOptimize(GlobalMerge(kPVL, "W*"));
  }
  state.counters["per_worksheet"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kWorksheets, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  SetSafetyCopyDirectory("");
  ClearScreenEntries();
  InstallConsole(previous);
}
BENCHMARK(BM_GlobalMergeIntoSavedWorksheets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace kvx
