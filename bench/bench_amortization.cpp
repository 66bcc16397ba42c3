// The level-loan computations of the amortization screen at the sizes the screen allows:
// a 360-payment loan's payment (closed form and by search), APR and disclosure figures, and a rate search
// over 999 payments, the longest term #of Pds can hold; and the worst case the option
// area allows: 999 payments, 127 balloons, 126 complete rate changes and one whose rate is
// solved, skipped months and an additional series, solved for the payment and then
// walked through its rate changes; on that loan the payoff balance by date and by amount,
// and a balloon solved by search over 999 payments.
#include <benchmark/benchmark.h>

#include "fincore/calc_flags.h"
#include "fincore/rates.h"
#include "fincore/schedule.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_loan.h"
#include "amortization/amz_option_solve.h"
#include "amortization/amz_payoff.h"
#include "amortization/amz_solve.h"
#include "amortization/apr_report.h"

namespace kvx {
namespace {

AmzLoan Loan(DayBasis basis, bool prepaid, int perYear, int periods, CalDate loanDate) {
  ConventionSettings s;
  s.basis = static_cast<uint8_t>(basis);
  s.prepaidFirstInterest = prepaid;
  AmzLoan loan;
  loan.conv = DeriveConventions(s, 4);
  loan.amount = 243400;
  loan.rate = 0.0525;
  loan.rateGiven = true;
  loan.perYear = perYear;
  loan.first = MakeDate(2026, 3, 1);
  loan.loanDate = loanDate;
  loan.periods = periods;
  AddPeriods(loan.first, loan.last, perYear, periods - 1);
  DeriveAmzWorkingValues(loan);
  return loan;
}

void BM_PaymentLevelAnnuity360(benchmark::State& state) {
  const AmzLoan base = Loan(DayBasis::k360, true, 12, 360, MakeDate(2026, 2, 1));
  for (auto _ : state) {
    AmzLoan loan = base;
    ResetCalcFlags();
    benchmark::DoNotOptimize(SolvePayment(loan));
    benchmark::DoNotOptimize(loan.payment);
  }
}
BENCHMARK(BM_PaymentLevelAnnuity360);

// A first period of 1.5 periods: the payment comes from the secant search over the schedule.
void BM_PaymentBySearch360(benchmark::State& state) {
  const AmzLoan base = Loan(DayBasis::k360, false, 12, 360, MakeDate(2026, 1, 16));
  for (auto _ : state) {
    AmzLoan loan = base;
    ResetCalcFlags();
    benchmark::DoNotOptimize(SolvePayment(loan));
    benchmark::DoNotOptimize(loan.payment);
  }
}
BENCHMARK(BM_PaymentBySearch360);

void BM_Apr360(benchmark::State& state) {
  AmzLoan loan = Loan(DayBasis::k360, true, 12, 360, MakeDate(2026, 2, 1));
  ResetCalcFlags();
  SolvePayment(loan);
  loan.points = 0.02;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeAPR(loan));
}
BENCHMARK(BM_Apr360);

// On the 365 basis every payment is discounted from its own date.
void BM_AprDated365(benchmark::State& state) {
  AmzLoan loan = Loan(DayBasis::k365, true, 12, 360, MakeDate(2026, 2, 1));
  ResetCalcFlags();
  SolvePayment(loan);
  loan.points = 0.02;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeAPR(loan));
}
BENCHMARK(BM_AprDated365);

// The disclosure report's four boxes of the same loan, with closing costs and an extra
// cost each payment.
void BM_DisclosureFiguresDated365(benchmark::State& state) {
  AmzLoan loan = Loan(DayBasis::k365, true, 12, 360, MakeDate(2026, 2, 1));
  ResetCalcFlags();
  SolvePayment(loan);
  const AprReportInputs costs{0.02, 750, 5};
  for (auto _ : state) benchmark::DoNotOptimize(ComputeAprReport(loan, costs));
}
BENCHMARK(BM_DisclosureFiguresDated365)->Unit(benchmark::kMicrosecond);

// What C costs on a 360-payment line with the rate given: the payment, then the APR, on
// each basis and first-period shape (arg 0: basis 0 365, 1 360; arg 1: 1 for a first
// period of a month and a half, without prepaid interest).
void BM_PaymentAndApr(benchmark::State& state) {
  const auto basis = static_cast<DayBasis>(state.range(0));
  const bool odd = state.range(1) != 0;
  AmzLoan base = Loan(basis, !odd, 12, 360, odd ? MakeDate(2026, 1, 16) : MakeDate(2026, 2, 1));
  base.points = 0.02;
  for (auto _ : state) {
    AmzLoan loan = base;
    ResetCalcFlags();
    if (!SolvePayment(loan)) {
      state.SkipWithError("no payment");
      break;
    }
    benchmark::DoNotOptimize(ComputeAPR(loan));
  }
}
BENCHMARK(BM_PaymentAndApr)->ArgNames({"basis", "odd"})->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_RateSearch999(benchmark::State& state) {
  AmzLoan base = Loan(DayBasis::k360, true, 12, 999, MakeDate(2026, 2, 1));
  ResetCalcFlags();
  SolvePayment(base);
  base.rounding = true;  // a typed payment
  for (auto _ : state) {
    AmzLoan loan = base;
    SetAmzRate(loan, 0);
    ResetCalcFlags();
    benchmark::DoNotOptimize(SolveRate(loan));
    benchmark::DoNotOptimize(loan.rate);
  }
}
BENCHMARK(BM_RateSearch999);

AmzLoan WorstCaseOptions() {
  AmzLoan loan = Loan(DayBasis::k360, true, 12, 999, MakeDate(2026, 2, 1));
  loan.amount = 2000000;
  loan.extended = true;
  loan.rounding = true;
  AmzOptions& o = loan.options;
  o.skipMonths = 1u << 7 | 1u << 8;  // July and August
  o.series[0] = AmzSeries{1, MakeDate(2027, 1, 15), kEmptyDate, 200, 12, 150, true, true};
  AddPeriods(o.series[0].start, o.series[0].end, 12, 199);
  o.seriesCount = 1;
  for (int k = 0; k < 127; ++k) {
    CalDate d;
    AddPeriods(loan.first, d, 12, 3 + k * 7);
    d.day = 10;
    o.balloons.push_back(AmzBalloon{k + 1, d, 1000, true});
  }
  for (int k = 0; k < 127; ++k) {
    AmzRateChange c;
    c.line = k + 1;
    AddPeriods(loan.first, c.date, 12, 5 + k * 7);
    c.date.day = 20;
    c.rate = 0.05 + 0.0001 * k;
    c.rateGiven = k != 60;  // one rate is solved from its payment
    c.payment = k == 60 ? 10600 : 10400;  // about the level payment of 10,380
    c.paymentGiven = true;
    o.changes.push_back(c);
  }
  DeriveAmzWorkingValues(loan);
  return loan;
}

void BM_WorstCaseOptions(benchmark::State& state) {
  const AmzLoan base = WorstCaseOptions();
  for (auto _ : state) {
    AmzLoan loan = base;
    ResetCalcFlags();
    const bool solved = SolvePayment(loan);
    const AmzRunResult r = RunSchedule(loan, AmzRun{kRunChanges});
    benchmark::DoNotOptimize(r.balance);
    if (!solved || r.failed || !loan.options.changes[60].rateSolved) {
      state.SkipWithError("the worst case did not solve");
      break;
    }
  }
}
BENCHMARK(BM_WorstCaseOptions)->Unit(benchmark::kMillisecond);

// The worst case solved once; then what is owed near its end (a walk of nearly the whole
// schedule through every rate change), and the date on which a small balance is reached.
AmzLoan SolvedWorstCase() {
  AmzLoan loan = WorstCaseOptions();
  ResetCalcFlags();
  SolvePayment(loan);
  RunSchedule(loan, AmzRun{kRunChanges});
  return loan;
}

void BM_PayoffByDateWorstCase(benchmark::State& state) {
  const AmzLoan loan = SolvedWorstCase();
  CalDate date;
  AddPeriods(loan.first, date, 12, 990);
  date.day = 16;
  for (auto _ : state) {
    const PayoffAnswer a = PayoffBalanceOn(loan, date);
    benchmark::DoNotOptimize(a.balance);
    if (!a.ok) {
      state.SkipWithError("no balance");
      break;
    }
  }
}
BENCHMARK(BM_PayoffByDateWorstCase)->Unit(benchmark::kMicrosecond);

void BM_PayoffByAmountWorstCase(benchmark::State& state) {
  const AmzLoan loan = SolvedWorstCase();
  for (auto _ : state) {
    const PayoffAnswer a = PayoffDateFor(loan, 50000);
    benchmark::DoNotOptimize(a.date);
    if (!a.ok) {
      state.SkipWithError("no date");
      break;
    }
  }
}
BENCHMARK(BM_PayoffByAmountWorstCase)->Unit(benchmark::kMicrosecond);

// A balloon in the middle of a 999-payment loan with every other option: each trial of the
// search walks the whole schedule.
void BM_BalloonSolveWorstCase(benchmark::State& state) {
  AmzLoan base = WorstCaseOptions();
  base.options.changes.clear();
  ResetCalcFlags();
  SolvePayment(base);
  base.payment -= 50;  // the balloon makes up what the smaller payments leave
  base.options.balloons[60].amountGiven = false;
  for (auto _ : state) {
    AmzLoan loan = base;
    ResetCalcFlags();
    const bool solved = SolveBalloon(loan, 60);
    benchmark::DoNotOptimize(loan.options.balloons[60].amount);
    if (!solved) {
      state.SkipWithError("the balloon did not solve");
      break;
    }
  }
}
BENCHMARK(BM_BalloonSolveWorstCase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvx
