// The mortgage screen at the block's full size: 127 lines calculated, each line's APR if
// held to full term, and every line compared with the first (crossover search included).
#include <benchmark/benchmark.h>

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "mortgage/mortgage_apr.h"
#include "mortgage/mortgage_calc.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace {

using namespace kvx;

// Rates from 5 % up and points from 3 down: the pairs cross at various holding periods.
void FillMortgages() {
  ResetCellStore();
  for (int line = 1; line <= kMaxLines; ++line) {
    const double rate = 0.05 + 0.0002 * line, points = 0.03 - 0.0002 * line;
    WriteNumber(line, kMtgPrice, CellState::kInput, 250000);
    WriteNumber(line, kMtgPoints, CellState::kInput, points);
    WriteNumber(line, kMtgDown, CellState::kInput, 0.2);
    WriteNumber(line, kMtgYears, CellState::kInput, 30);
    WriteNumber(line, kMtgRate, CellState::kInput, 12 * std::log(1 + rate / 12));
  }
}

void BM_MortgageBlockCalculate127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  SetScreenOutputSuppressed(true);
  ResetSettingsInForce();
  FillMortgages();
  for (auto _ : state) CalculateMortgages();
  state.SetItemsProcessed(state.iterations() * kMaxLines);
  SetScreenOutputSuppressed(false);
}
BENCHMARK(BM_MortgageBlockCalculate127)->Unit(benchmark::kMicrosecond);

void BM_MortgageAprComparison127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  SetScreenOutputSuppressed(true);
  ResetSettingsInForce();
  FillMortgages();
  CalculateMortgages();
  MortgageTerms first;
  ReadMortgageTerms(1, first);
  for (auto _ : state) {
    size_t lines = 0;
    for (int line = 2; line <= kMaxLines; ++line) {
      MortgageTerms t;
      ReadMortgageTerms(line, t);
      benchmark::DoNotOptimize(AprAtTermText(t));
      lines += CompareMortgages(first, 'A', t, 'B').size();
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * (kMaxLines - 1));
  SetScreenOutputSuppressed(false);
}
BENCHMARK(BM_MortgageAprComparison127)->Unit(benchmark::kMicrosecond);

}  // namespace
