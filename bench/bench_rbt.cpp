// The arbitrary loan screen at the block's full size: 127 payment lines computed under
// each interest method, on plain records and through the worksheet (check, compute and
// write back). The skipped-payment worst case is a weekly schedule with payments a year
// apart: every line walks 52 scheduled dates.
#include <benchmark/benchmark.h>

#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "arbitrary/rbt_calc.h"
#include "arbitrary/rbt_ledger.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace {

using namespace kvx;

RbtOrigination Loan(int method, int perYear) {
  RbtOrigination o;
  o.amount = 250000;
  o.date = MakeDate(2000, 1, 1);
  o.rate = 0.08;
  o.method = method;
  o.schedule = {perYear, MakeDate(2000, 2, 1)};
  return o;
}

// Monthly payments, a little short of the interest every fifth month.
std::vector<RbtEntry> Payments(int monthsApart) {
  std::vector<RbtEntry> out;
  for (int i = 0; i < kMaxLines; ++i) {
    const int months = (i + 1) * monthsApart;
    const CalDate date = MakeDate(2000 + months / 12, 1 + months % 12, 15);
    out.push_back(RbtEntry{date, 0.08, true, i % 5 == 4 ? 100.0 : 2500.0, 0, 0});
  }
  return out;
}

void BM_RbtLedger127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  const int method = static_cast<int>(state.range(0));
  const Conventions c = ConventionsInForce(kRBT);
  const std::vector<RbtEntry> entries = Payments(1);
  const RbtOrigination loan = Loan(method, 12);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeLedger(loan, entries, c).rows.size());
  state.SetItemsProcessed(state.iterations() * kMaxLines);
}
BENCHMARK(BM_RbtLedger127)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_RbtSkippedWeekly127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  const Conventions c = ConventionsInForce(kRBT);
  const std::vector<RbtEntry> entries = Payments(12);  // a year apart: 52 skipped dates each
  const RbtOrigination loan = Loan(kMethodSkipPayment, 52);
  size_t rows = 0;
  for (auto _ : state) {
    rows = ComputeLedger(loan, entries, c).rows.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RbtSkippedWeekly127)->Unit(benchmark::kMicrosecond);

// The calculate key on a full screen: the check, the ledger and 127 lines written back.
void BM_RbtScreenCalculate127(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  SetScreenOutputSuppressed(true);
  ResetSettingsInForce();
  ResetCellStore();
  const int method = static_cast<int>(state.range(0));
  WriteNumber(1, kRbtAmount, CellState::kInput, 250000);
  WriteDate(1, kRbtLoanDate, CellState::kInput, MakeDate(2000, 1, 1));
  WriteNumber(1, kRbtLoanRate, CellState::kInput, 0.08);
  WriteChoice(1, kRbtMethod, CellState::kInput, static_cast<uint8_t>(method));
  WriteNumber(1, kRbtPerYear, CellState::kInput, 12);
  WriteDate(1, kRbtFirstScheduled, CellState::kInput, MakeDate(2000, 2, 1));
  SetLoanMethod(method);
  int line = 1;
  for (const RbtEntry& e : Payments(1)) {
    WriteDate(line, kRbtDate, CellState::kInput, e.date);
    WriteNumber(line, kRbtPayment, CellState::kInput, e.payment);
    ++line;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CalculateLedger().lines);
  state.SetItemsProcessed(state.iterations() * kMaxLines);
  SetScreenOutputSuppressed(false);
}
BENCHMARK(BM_RbtScreenCalculate127)->Arg(kMethodPaymentToPayment)->Arg(kMethodSkipPayment)->Unit(benchmark::kMicrosecond);

}  // namespace
