// The cost of the cell layer on the worst cases the catalogue allows: a keystroke typed
// into a cell and drawn, filling a full 127-line block, and forgetting its computed values.
#include <benchmark/benchmark.h>

#include "console/headless_console.h"
#include "worksheet/calc_frame.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"

namespace kvx {
namespace {

HeadlessConsole& Screen() {
  static HeadlessConsole console;
  InstallConsole(&console);
  SetDrawnScreen(kCHR);
  return console;
}

void BM_KeystrokeIntoCell(benchmark::State& state) {
  Screen();
  ResetCellStore();
  for (auto _ : state) {
    CellCursor c{7, 1, 43, 0};
    TypeIntoCell(c, KeyCode{'7', 0}, false);
    benchmark::DoNotOptimize(c.pos);
    DropEntry();
  }
}
BENCHMARK(BM_KeystrokeIntoCell);

void BM_FillFullBlock(benchmark::State& state) {
  Screen();
  for (auto _ : state) {
    ResetCellStore();
    for (int line = 1; line <= kMaxLines; ++line) {
      WriteNumber(line, 43, CellState::kComputed, line * 100.5);
    }
  }
}
BENCHMARK(BM_FillFullBlock);

void BM_ClearComputedFullBlock(benchmark::State& state) {
  Screen();
  for (auto _ : state) {
    state.PauseTiming();
    ResetCellStore();
    for (int line = 1; line <= kMaxLines; ++line) {
      WriteNumber(line, 43, CellState::kComputed, line * 100.5);
    }
    state.ResumeTiming();
    ClearComputedCells(kCHR);
  }
}
BENCHMARK(BM_ClearComputedFullBlock);

}  // namespace
}  // namespace kvx
