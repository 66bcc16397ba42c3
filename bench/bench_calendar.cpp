// The pop-up calendar's cost: drawing a month with its highlighted day into the window's
// working area, as every month move does.
#include <benchmark/benchmark.h>

#include "calculator/run_calendar.h"
#include "console/headless_console.h"
#include "windows/text_window.h"

namespace kvx {
namespace {

void BM_DrawCalendarMonth(benchmark::State& state) {
  HeadlessConsole con;
  Console* previous = InstallConsole(&con);
  SetTextWindow({30, 11, 50, 19});
  int month = 0;
  for (auto _ : state) {
    DrawCalendarMonth(MakeDate(2026, 1 + month, 17));
    month = (month + 1) % 12;
    benchmark::DoNotOptimize(con.Buffer().Get(13, 30));
  }
  SetTextWindow({1, 1, 80, 25});
  InstallConsole(previous);
}
BENCHMARK(BM_DrawCalendarMonth);

}  // namespace
}  // namespace kvx
