// The chronological calculation at the block's full size: 127 dated lines, each with
// monthly deposits, every line's rate found by iteration in the exact setting.
#include <benchmark/benchmark.h>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "chronological/chronological_calc.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace {

using namespace kvx;

// Quarterly lines from 1 January 1990, each balance 1.5 % above the one before plus the
// three deposits of 100 made since: every line but the last leaves its rate to be found.
void FillHistory() {
  ResetCellStore();
  double balance = 10000;
  for (int line = 1; line <= kMaxLines; ++line) {
    const int months = (line - 1) * 3;
    WriteDate(line, kChronDate, CellState::kInput, MakeDate(1990 + months / 12, 1 + months % 12, 1));
    WriteNumber(line, kChronPrincipal, CellState::kInput, balance);
    if (line < kMaxLines) {
      WriteNumber(line, kChronPeriodic, CellState::kInput, 100);
      WriteNumber(line, kChronPerYear, CellState::kInput, 12);
    }
    balance = balance * 1.015 + 300;
  }
}

void BM_ChronologicalRates127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  SetScreenOutputSuppressed(true);
  ResetSettingsInForce();
  SettingsInForce().basis = 0;
  SettingsInForce().exactMethod = 1;
  FillHistory();
  for (auto _ : state) {
    // The computed rates are cleared by each calculation, so every run solves all of them.
    benchmark::DoNotOptimize(CalculateChronological());
  }
  if (!reporter.messages.empty()) state.SkipWithError(reporter.messages.front().c_str());
  state.SetItemsProcessed(state.iterations() * (kMaxLines - 1));
  SetScreenOutputSuppressed(false);
}
BENCHMARK(BM_ChronologicalRates127)->Unit(benchmark::kMicrosecond);

}  // namespace
