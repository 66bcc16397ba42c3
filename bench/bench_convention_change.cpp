// Re-expressing the worksheets when a convention changes: full present value,
// chronological and amortization blocks (127 lines each, dated and rated) under a century,
// a compounding and a basis change.
#include <benchmark/benchmark.h>

#include "fincore/dates.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"
#include "worksheet/convention_change.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

constexpr int kLines = 127;

// Every scrolling block of the three screens filled to its capacity: each date column
// dated and each rate column rated, as typed.
void FillWorksheets() {
  ResetCellStore();
  ResetSettingsInForce();
  for (ScreenKind screen : {kPVL, kCHR, kAMZ}) {
    for (BlockId block = FirstBlock(screen); block <= LastBlock(screen); ++block) {
      const BlockRecord b = BlockInfo(block);
      const int lines = b.scrolls ? kLines : b.capacity;
      for (ColumnId c = b.firstColumn; c <= b.lastStoredColumn; ++c) {
        const ColumnRecord info = ColumnInfo(c);
        for (int line = 1; line <= lines; ++line) {
          if (info.type == ColumnType::kDate) WriteDate(line, c, CellState::kInput, MakeDate(2040, 3, 1));
          else if (info.type == ColumnType::kPercent) WriteNumber(line, c, CellState::kInput, 0.08);
        }
      }
    }
  }
}

void Change(benchmark::State& state, void (*edit)(SettingsRecord&)) {
  FillWorksheets();
  SettingsRecord before = SettingsInForce();
  SettingsRecord after = before;
  edit(after);
  for (auto _ : state) {
    ApplyConventionChange(before, after);
    std::swap(before, after);  // and back on the next round: the same work each time
  }
}

void BM_CenturyChange(benchmark::State& state) {
  Change(state, [](SettingsRecord& s) { s.centuryYear = 30; });
}
void BM_CompoundingChange(benchmark::State& state) {
  Change(state, [](SettingsRecord& s) { s.paymentsPerYear = 130; });
}
void BM_BasisChange(benchmark::State& state) {
  Change(state, [](SettingsRecord& s) { s.basis = 2; });
}

BENCHMARK(BM_CenturyChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompoundingChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BasisChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
