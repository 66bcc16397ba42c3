// The level-loan computations of the amortization screen at the sizes the screen allows:
// a 360-payment loan's payment (closed form and by search) and APR, and a rate search
// over 999 payments, the longest term #of Pds can hold.
#include <benchmark/benchmark.h>

#include "fincore/calc_flags.h"
#include "fincore/rates.h"
#include "fincore/schedule.h"
#include "loans/amz_loan.h"
#include "loans/amz_solve.h"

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

}  // namespace
}  // namespace kvx
