// The present value rate search at the blocks' full size: 127 single payments and 127
// monthly streams of 20 years, valued term by term in the exact method and weighted by
// two lives, the rate found by iteration. Goal: well under 250 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "present_value/present_value_solve.h"

namespace {

using namespace kvx;

// A table falling smoothly from the age on Today to nothing at 110.
LifeTable Table(double ageToday) {
  LifeTable t;
  t.age[0] = 0;
  t.survival[0] = 1;
  t.count = 1;
  for (double age = ageToday; age <= 110 && t.count < kLifeTableSlots; age += 1) {
    const double x = (age - ageToday) / (110 - ageToday);
    t.age[static_cast<size_t>(t.count)] = age;
    t.survival[static_cast<size_t>(t.count)] = std::max(0.0, 1 - x * x);
    ++t.count;
  }
  return t;
}

PvProblem Problem(const LifeContingency& lc) {
  ConventionSettings s;
  s.basis = 0;
  s.exactMethod = 1;
  s.colaMonth = 98;
  PvProblem p;
  p.conventions = DeriveConventions(s, 1);
  p.life = &lc;
  constexpr LifeCode codes[] = {LifeCode::kLiving, LifeCode::kEither, LifeCode::kBoth, LifeCode::kSpouseSurvives};
  for (int i = 0; i < kMaxLines; ++i) {
    PvSingle x;
    x.line = i + 1;
    x.date = PvDate{MakeDate(2026 + i % 30, 1 + i % 12, 1), CellState::kInput, false};
    x.amount = PvNumber{1000.0 + i, CellState::kInput, false};
    x.life = codes[i % 4];
    p.singles.push_back(x);
    PvStream st;
    st.line = i + 1;
    st.from = PvDate{MakeDate(2026 + i % 10, 1 + i % 12, 1), CellState::kInput, false};
    st.through = PvDate{MakeDate(2046 + i % 10, 1 + i % 12, 1), CellState::kInput, false};
    st.perYear = 12;
    st.cola = std::log(1.02);
    st.amount = PvNumber{100.0 + i, CellState::kInput, false};
    st.life = codes[(i + 1) % 4];
    p.streams.push_back(st);
  }
  PvValuation v;
  v.line = 1;
  v.asOf = PvDate{MakeDate(2026, 1, 1), CellState::kInput, false};
  v.rate = PvNumber{0.05, static_cast<CellState>(2), false};
  p.valuations.push_back(v);
  return p;
}

void BM_PresentValueRateSearch(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scoped(&reporter);
  LifeContingency lc;
  lc.conventions = Problem(lc).conventions;
  lc.personBirth = MakeDate(1960, 6, 1);
  lc.spouseBirth = MakeDate(1963, 3, 1);
  lc.today = MakeDate(2026, 1, 1);
  lc.person = Table(65.6);
  lc.spouse = Table(62.8);
  lc.spouseLoaded = true;
  // The total at 5 % first; the search then starts from scratch at 10 %.
  PvProblem valued = Problem(lc);
  PvOutcome outcome;
  ResetCalcFlags();
  CalculatePresentValue(valued, outcome);
  PvProblem search = Problem(lc);
  search.valuations[0].rate = PvNumber{};
  search.valuations[0].value = PvNumber{valued.valuations[0].value.value, CellState::kInput, false};
  for (auto _ : state) {
    PvProblem p = search;
    ResetCalcFlags();
    benchmark::DoNotOptimize(CalculatePresentValue(p, outcome));
    if (std::fabs(p.valuations[0].rate.value - 0.05) > 1e-7) state.SkipWithError("rate not found");
  }
}
BENCHMARK(BM_PresentValueRateSearch)->Unit(benchmark::kMillisecond);

}  // namespace
