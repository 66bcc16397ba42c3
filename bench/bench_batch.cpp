// A night's batch: 1,000 saved amortization worksheets, each loaded, calculated and written
// as a CSV table by one `kalvix table` run (in this process, so start-up counts once).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "amortization/amz_screen.h"
#include "console/headless_console.h"
#include "files/screen_file.h"
#include "shell/batch_commands.h"
#include "shell/cell_ops_wiring.h"
#include "shell/screen_registry.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr int kWorksheets = 1000;

// 10,000 at 12 % in 12 monthly payments, the payment blank, saved as LOAN.AMZ.
bool SaveLoan(const std::string& path) {
  HeadlessConsole console;
  // The console is a local of this function, so the one it displaces is kept and put back before
  // the return, which failed entries reach too.
  Console* previous = InstallConsole(&console);
  ResetCellStore();
  ResetSettingsInForce();
  RegisterAllScreens();
  WireCellOps();
  EnterScreen(kAMZ);
  PaintScreen(kAMZ, false);
  bool ok = true;
  for (const auto& [column, text] : std::vector<std::pair<ColumnId, const char*>>{
           {50, "10000"}, {51, "1/1/26"}, {52, "12"}, {53, "2/1/26"}, {54, "12"}, {56, "12"}}) {
    BeginKeyCommand();
    // After a refused entry the && skips the remaining entries and the save below, so a
    // half-filled worksheet is never written.
    ok = ok && !EntryFailed(AcceptEntry(8, 1, column, text));
  }
  ok = ok && SaveScreenFile(path);
  InstallConsole(previous);
  return ok;
}

void BM_BatchTablesToCsv(benchmark::State& state) {
  // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
  char pattern[] = "/tmp/kvx-bench-batch-XXXXXX";
  const std::string dir = std::string(::mkdtemp(pattern)) + "/";
  if (!SaveLoan(dir + "L0.AMZ")) {
    state.SkipWithError("the worksheet could not be saved");
    return;
  }
  std::vector<std::string> args{"table"};
  for (int i = 0; i < kWorksheets; ++i) {
    const std::string name = dir + "L" + std::to_string(i) + ".AMZ";
    // L0.AMZ is already in place; copying it onto itself would throw, so copies are made for L1 to
    // L999 only.
    if (i > 0) std::filesystem::copy_file(dir + "L0.AMZ", name);
    args.push_back(name);
  }
  std::filesystem::create_directory(dir + "out");
  for (const std::string& w : {std::string("--format"), std::string("csv"), std::string("-o"), dir + "out/"})
    args.push_back(w);
  // Setup stays outside the loop: one iteration is one command over all 1,000 worksheets.
  for (auto _ : state)
    if (RunBatchCommand(args, "") != 0) state.SkipWithError("a table failed");
  // A plain count, not a rate: a run of 500 ms means 0.5 ms a worksheet.
  state.counters["worksheets"] = kWorksheets;
  std::filesystem::remove_all(dir);
}
// Wall-clock time also counts waiting on the disk, which CPU time would leave out.
BENCHMARK(BM_BatchTablesToCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kvx
