// The investment calculation with every payment block full: 127 single deposits, 127
// single withdrawals and 127 streams each of deposits and of withdrawals, monthly over ten
// years, half of them in constant dollars. The rate search values all of them at every
// step; the missing last date of one stream is searched on its schedule.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "investment/investment_calc.h"
#include "investment/investment_sheet.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"

namespace {

using namespace kvx;

void FillPlan(bool exact) {
  ResetCellStore();
  ResetSettingsInForce();
  SettingsInForce().exactMethod = exact ? 1 : 0;
  EnsureFixedLines(kINV);
  WriteNumber(1, kInvInflation, CellState::kRateFormThird, std::log(1.03));
  WriteDate(1, kInvConstantDate, CellState::kInput, MakeDate(2026, 1, 1));
  for (int line = 1; line <= kMaxLines; ++line) {
    const int year = 2026 + (line - 1) / 12, month = 1 + (line - 1) % 12;
    const uint8_t dollars = line % 2 == 0 ? kInvConstantDollars : 0;
    for (int side = 0; side < 2; ++side) {
      const int shift = side * kInvWithdrawalOffset;
      WriteDate(line, kInvDate + shift, CellState::kInput, MakeDate(year + side * 10, month, 1));
      WriteNumber(line, kInvAmount + shift, CellState::kInput, side == 0 ? 1000 : 2500);
      WriteChoice(line, kInvDollars + shift, CellState::kInput, dollars);
      WriteDate(line, kInvFrom + shift, CellState::kInput, MakeDate(year + side * 10, month, 1));
      WriteDate(line, kInvThrough + shift, CellState::kInput, MakeDate(year + side * 10 + 10, month, 1));
      WriteNumber(line, kInvPerYear + shift, CellState::kInput, 12);
      WriteNumber(line, kInvStreamAmount + shift, CellState::kInput, side == 0 ? 10 : 30);
      WriteChoice(line, kInvStreamDollars + shift, CellState::kInput, dollars);
    }
  }
}

void Run(benchmark::State& state, bool exact, bool seekDate) {
  RecordingReporter reporter;
  ScopedReporter scope(&reporter);
  SetScreenOutputSuppressed(true);
  FillPlan(exact);
  if (seekDate) {
    // The plan's own rate, given: the cleared date is found back.
    CalculateInvestment(false);
    WriteNumber(1, kInvInterest, CellState::kDefault, ReadNumber(kInvRatesBlock, 1, kInvInterest).value);
    ClearCell(kInvWithdrawalStreams, 1, kInvThrough + kInvWithdrawalOffset);
  }
  for (auto _ : state) {
    ResetCalcFlags();
    benchmark::DoNotOptimize(CalculateInvestment(false));
  }
  SetScreenOutputSuppressed(false);
  if (!reporter.messages.empty()) state.SkipWithError(reporter.messages.front().c_str());
  const NumberRead rate = ReadNumber(kInvRatesBlock, 1, kInvInterest);
  const CalDate through = ReadDate(kInvWithdrawalStreams, 1, kInvThrough + kInvWithdrawalOffset).date;
  if (seekDate ? !(through == MakeDate(2046, 1, 1)) : rate.state != CellState::kComputed)
    state.SkipWithError("not solved");
}

void BM_InvestmentRateFullBlocks(benchmark::State& state) { Run(state, false, false); }
void BM_InvestmentRateFullBlocksExact(benchmark::State& state) { Run(state, true, false); }
void BM_InvestmentThroughDateFullBlocks(benchmark::State& state) { Run(state, false, true); }

}  // namespace

BENCHMARK(BM_InvestmentRateFullBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvestmentRateFullBlocksExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvestmentThroughDateFullBlocks)->Unit(benchmark::kMillisecond);
