// Day numbers and day counts: the conversions every schedule period calls.
#include <benchmark/benchmark.h>

#include "fincore/day_count.h"
#include "fincore/dates.h"

namespace {

using namespace kvx;

// Every day from 1 January 1900 to the last convertible day, to a date and back.
void BM_JulianRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    int64_t sum = 0;
    CalDate d;
    for (int32_t n = 1; n <= kLastJulian; ++n) {
      FromJulian(n, d);
      sum += Julian(d);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLastJulian);
}
BENCHMARK(BM_JulianRoundTrip);

// YearFraction over a year of month-end pairs, per basis (arg: 0 365 on a loan screen, 1 360,
// 2 365/360, 3 365 on the present value screen).
void BM_YearFraction(benchmark::State& state) {
  ConventionSettings s;
  const int arg = static_cast<int>(state.range(0));
  s.basis = static_cast<uint8_t>(arg == 3 ? 0 : arg);
  const Conventions c = DeriveConventions(s, arg == 3 ? 1 : 4);
  CalDate dates[64];
  for (int i = 0; i < 64; ++i) dates[i] = MakeDate(1990 + i / 2, 1 + (i * 5) % 12, 1 + (i * 7) % 28);
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < 64; ++i)
      for (int j = 0; j < 64; ++j) total += YearFraction(dates[i], dates[j], c);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_YearFraction)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
