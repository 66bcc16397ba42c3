// Level-loan solves side by side with the peer library most programmers would reach for
// (its kit writes the loans and its own answers to loans.txt; see the README's performance
// section). Each loan is built the way the amortization screen builds it from a typed line
// (the conventions derived once, as at start-up), then its payment is solved from the rate,
// and its rate from the peer's payment. The answers are checked against the peer's first:
// payments to 1e-6 dollars, rates to 1e-6 relative (the peer stops at its own 1e-6).
//
//   KVX_PEER_LOANS=/path/to/loans.txt build/release/bench/bench_peer
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "amortization/amz_loan.h"
#include "amortization/amz_solve.h"
#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/schedule.h"

namespace kvx {
namespace {

struct PeerLoan {
  double amount = 0, periodicRate = 0;
  int periods = 0;
  double peerPayment = 0, peerRate = 0;  // the peer's answers: payment, annual rate
};

const std::vector<PeerLoan>& Loans() {
  static const std::vector<PeerLoan> loans = [] {
    std::vector<PeerLoan> v;
    const char* path = std::getenv("KVX_PEER_LOANS");
    std::ifstream in(path != nullptr ? path : "loans.txt");
    PeerLoan l;
    while (in >> l.amount >> l.periodicRate >> l.periods >> l.peerPayment >> l.peerRate) v.push_back(l);
    return v;
  }();
  return loans;
}

// The conventions in force, derived once: the 360 basis, monthly compounding.
const AmzLoan& Template() {
  static const AmzLoan base = [] {
    AmzLoan loan;
    ConventionSettings s;
    s.basis = static_cast<uint8_t>(DayBasis::k360);
    s.prepaidFirstInterest = true;
    loan.conv = DeriveConventions(s, 4);
    loan.perYear = 12;
    loan.first = MakeDate(2026, 3, 1);
    loan.loanDate = MakeDate(2026, 2, 1);  // a whole first period
    return loan;
  }();
  return base;
}

// What the screen does with a typed line: the values, the last payment date from the term,
// and every working value.
AmzLoan Build(const PeerLoan& p, double rate, double payment) {
  AmzLoan loan = Template();
  loan.amount = p.amount;
  loan.rate = rate;
  loan.payment = payment;
  loan.periods = p.periods;
  AddPeriods(loan.first, loan.last, loan.perYear, p.periods - 1);
  DeriveAmzWorkingValues(loan);
  return loan;
}

// Every answer agrees with the peer's before anything is timed.
bool Checked(benchmark::State& state) {
  const std::vector<PeerLoan>& loans = Loans();
  if (loans.empty()) {
    state.SkipWithError("no loans: set KVX_PEER_LOANS to the peer kit's loans.txt");
    return false;
  }
  for (const PeerLoan& p : loans) {
    ResetCalcFlags();
    AmzLoan a = Build(p, 12 * p.periodicRate, 0);
    AmzLoan b = Build(p, 0, p.peerPayment);
    if (!SolvePayment(a) || std::fabs(a.payment - p.peerPayment) > 1e-6 || !SolveRate(b) ||
        std::fabs(b.rate - p.peerRate) > 1e-6 * std::fabs(p.peerRate)) {
      char why[200];
      std::snprintf(why, sizeof why, "disagrees with the peer: %.2f at %.6g over %d: %.8f %.10g", p.amount,
                    p.periodicRate, p.periods, a.payment, b.rate);
      state.SkipWithError(why);
      return false;
    }
  }
  return true;
}

void Report(benchmark::State& state) {
  const double solves = static_cast<double>(state.iterations()) * static_cast<double>(Loans().size());
  state.counters["ns_per_solve"] =
      benchmark::Counter(solves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PeerLoansPayment(benchmark::State& state) {
  if (!Checked(state)) return;
  for (auto _ : state) {
    for (const PeerLoan& p : Loans()) {
      AmzLoan loan = Build(p, 12 * p.periodicRate, 0);
      SolvePayment(loan);
      benchmark::DoNotOptimize(loan.payment);
    }
  }
  Report(state);
}
BENCHMARK(BM_PeerLoansPayment)->Unit(benchmark::kMillisecond);

void BM_PeerLoansRate(benchmark::State& state) {
  if (!Checked(state)) return;
  for (auto _ : state) {
    for (const PeerLoan& p : Loans()) {
      AmzLoan loan = Build(p, 0, p.peerPayment);
      SolveRate(loan);
      benchmark::DoNotOptimize(loan.rate);
    }
  }
  Report(state);
}
BENCHMARK(BM_PeerLoansRate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvx
