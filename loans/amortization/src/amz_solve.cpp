#include "amortization/amz_solve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/rates.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "fincore/secant.h"
#include "fincore/frequency.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_schedule.h"

namespace kvx {

namespace {

constexpr double kTiny = 1e-10;
constexpr double kMaxTrialRate = 2.0;  // the search gives up beyond 200 %
constexpr double kLeastStartRate = 0.02;

// f^-n, n the amortizing payments: by squaring for every factor a loan can have, through
// the guarded maths otherwise.
double Discount(const AmzLoan& loan) {
  if (loan.f > 0.5 && loan.f < 2 && loan.amortizing <= kMaxAmzPeriods) return WholePower(loan.f, -loan.amortizing);
  return SafeExp(-loan.amortizing * SafeLn(loan.f));
}

// A solve that cannot go on: its one message, then false.
bool Fail(std::string_view message) {
  ReportCalcError(message);
  return false;
}

bool HasBalloonsOrSeries(const AmzLoan& loan) {
  return loan.extended && (!loan.options.balloons.empty() || loan.options.seriesCount > 0);
}

// The level annuity is the whole answer only when nothing makes a period differ from the
// others: every period whole (prepaid), interest in arrears, no balloons, series, skipped
// months or principal target.
bool LevelAnnuityExact(const AmzLoan& loan) {
  if (!loan.prepaid || loan.conv.interestInAdvance || HasBalloonsOrSeries(loan)) return false;
  return !loan.extended || (loan.options.skipMonths == 0 && !loan.options.HasTarget());
}

// The schedule walks nothing the closed forms leave out: the payment and the rate come
// from the level annuity itself.
bool ClosedAnnuity(const AmzLoan& loan) { return LevelAnnuityExact(loan) && !loan.conv.exactMethod; }

// The periodic rate i > 0 at which n level payments p repay `owed`: the annuity factor
// a(i) = (1 - (1+i)^-n) / i falls from n at i = 0 towards 0, so a(i) = owed / p has one
// root in (0, p / owed) when n p > owed. Newton's method from the second-order guess,
// kept inside the bracket (a step that leaves it bisects instead). False when there is no
// positive root or the steps do not settle: the schedule search then decides.
bool AnnuityRate(double owed, double p, int n, double& rate) {
  if (!(owed > 0) || !(p > 0) || !(n * p > owed * (1 + 1e-12))) return false;
  const double target = owed / p;
  double lo = 0, hi = p / owed;
  double i = std::min(2 * (n / target - 1) / (n + 1), 0.5 * hi);
  for (int step = 0; step < 60; ++step) {
    const double vn = WholePower(1 + i, -n);
    const double a = (1 - vn) / i;
    const double g = a - target;  // falls as i grows
    if (g > 0) lo = i; else hi = i;
    const double slope = (n * vn / (1 + i) - a) / i;
    double next = i - g / slope;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - i) <= 1e-12 * i) {
      rate = next;
      return true;
    }
    i = next;
  }
  return false;
}

}  // namespace

SecantOptions AmzSecantOptions(const AmzLoan& loan, double loanAmount) {
  SecantOptions o;
  o.loanAmount = loanAmount;
  o.failureMessage = kNoConvergenceMessage;
  const double rate = loan.rate;
  o.keepGoing = [rate](double) { return std::fabs(rate) <= kMaxTrialRate; };
  return o;
}

AmzLoan SearchLoan(const AmzLoan& loan) {
  AmzLoan trial = loan;
  trial.rounding = false;
  return trial;
}

double OptionPresentValue(const AmzLoan& loan) {
  if (!loan.extended) return 0;
  const double d = loan.delta;
  const auto years = [&loan](const CalDate& t) { return YearFraction(t, loan.t0, loan.conv); };
  double value = 0;
  for (const AmzBalloon& b : loan.options.balloons)
    if (b.amountGiven) value += b.amount * SafeExp(-d * years(b.date));
  for (int k = 0; k < loan.options.seriesCount; ++k) {
    const AmzSeries& s = loan.options.series[k];
    if (!s.amountGiven || !s.termGiven) continue;
    const double d1 = SafeExp(-d * years(s.start));
    const double d2 = SafeExp(-d * years(s.end));
    const double d3 = SafeExp(-d / PeriodsPerYear(s.perYear, loan.conv));
    value += std::fabs(1 - d3) < kTiny ? s.count * s.amount : s.amount * (d1 - d3 * d2) / (1 - d3);
  }
  return value;
}

bool SolvePayment(AmzLoan& loan) {
  if (loan.periods < 1 || loan.amortizing < 1) return Fail(kTwoPaymentsMessage);
  const double owed = loan.amount - OptionPresentValue(loan);
  const double h = 1 - Discount(loan);
  if (NumericFailed()) return false;
  double p = std::fabs(h) < kTiny ? owed / loan.amortizing : loan.i * owed / h;
  if (!ClosedAnnuity(loan)) {
    AmzLoan trial = SearchLoan(loan);
    const auto residual = [&trial](double x) {
      trial.payment = x;
      return FinalBalance(trial);
    };
    if (!SecantSolve(p, residual, AmzSecantOptions(loan, loan.amount))) return false;
  }
  loan.payment = p;
  return true;
}

bool SolveAmount(AmzLoan& loan) {
  if (std::fabs(loan.f - 1) < 1e-5) return Fail(kRateTooSmallMessage);
  double a = OptionPresentValue(loan) + loan.payment * (1 - Discount(loan)) / loan.i;
  if (NumericFailed()) return false;
  const bool closed = (!loan.conv.exactMethod || loan.conv.basis == DayBasis::k360) &&
                      LevelAnnuityExact(loan);
  if (!closed) {
    AmzLoan trial = SearchLoan(loan);
    const auto residual = [&trial](double x) {
      trial.amount = x;
      return FinalBalance(trial);
    };
    if (!SecantSolve(a, residual, AmzSecantOptions(loan, a))) return false;
  }
  loan.amount = a;
  return true;
}

bool SolveRate(AmzLoan& loan) {
  if (std::fabs(loan.amount) < 1e-5) return Fail(kZeroLoanMessage);
  if (ClosedAnnuity(loan)) {
    // The periodic rate grows with the stored rate in proportion (f = 1 + rate c).
    const double perUnit = RateTerms(loan, 1.0).i;
    double i = 0;
    if (perUnit > 0 && AnnuityRate(loan.amount - OptionPresentValue(loan), loan.payment, loan.amortizing, i) &&
        i / perUnit <= kMaxTrialRate) {
      SetAmzRate(loan, i / perUnit);
      return true;
    }
  }
  double r = std::max(loan.perYear * loan.payment / loan.amount, kLeastStartRate);
  AmzLoan trial = SearchLoan(loan);
  const auto residual = [&trial](double x) {
    SetAmzRate(trial, x);
    return FinalBalance(trial);
  };
  SecantOptions o = AmzSecantOptions(loan, loan.amount);
  o.keepGoing = [](double x) { return std::fabs(x) <= kMaxTrialRate; };
  if (!SecantSolve(r, residual, o)) return false;
  SetAmzRate(loan, r);
  return true;
}

namespace {

// With the option blocks the schedule itself is walked until the balance is paid; the
// series without an end run as long as the loan does.
bool SolveTermBySchedule(AmzLoan& loan) {
  AmzLoan open = loan;
  open.last = kEmptyDate;
  const AmzRunResult r = RunSchedule(open, AmzRun{kRunTerm});
  if (r.failed || CalcStopped()) return false;
  if (!r.paidOff) return Fail(kPaymentTooSmallMessage);
  CalDate last = r.lastPayment;
  const int count = CountPayments(loan.first, last, loan.perYear, SnapMode::kOnOrBefore);
  if (count > kMaxAmzPeriods) return Fail(kPaymentTooSmallMessage);
  if (count < 2) return Fail(kTwoPaymentsMessage);
  loan.periods = count;
  loan.last = last;
  for (int k = 0; k < loan.options.seriesCount; ++k) {
    AmzSeries& s = loan.options.series[k];
    if (s.termGiven) continue;
    CalDate end = r.lastPayment;
    s.count = CountPayments(s.start, end, s.perYear, SnapMode::kOnOrBefore);
    s.end = end;
    s.termGiven = s.endSolved = s.count >= 1;
  }
  return true;
}

}  // namespace

bool SolveTerm(AmzLoan& loan) {
  if (loan.extended) return SolveTermBySchedule(loan);
  const double p = loan.payment;
  // A payment that does not even cover a period's interest (with a 0.1 % margin) never
  // pays the loan off.
  if (!(p > 0) || 1.001 * loan.amount * loan.rate > loan.periodsPerYear * p) {
    return Fail(kPaymentTooSmallMessage);
  }
  // The payments after the first form a level annuity: balance b after the first one,
  // growth g a period, payment q. In arrears g = f on the balance; in advance each payment
  // first comes off the balance and the rest grows by 1 / (2 - f).
  double g = loan.f, b = 0, q = p;
  if (loan.conv.interestInAdvance) {
    g = 1 / (2 - loan.f);
    b = (loan.amount - p) * g;
    q = p * g;
  } else {
    b = loan.amount * (1 + loan.i * loan.phi) - p;
  }
  const double e = 1 / g;
  const double x = std::fabs(1 - e) < kTiny ? b / q : SafeLn(1 - (1 - e) * b / (e * q)) / SafeLn(e);
  if (NumericFailed()) return false;
  if (!std::isfinite(x)) return Fail(kPaymentTooSmallMessage);
  // A part of a payment beyond the whole ones (above 0.0001) takes one more payment.
  const double count = RoundWhole(x + 1.4999);
  if (count > kMaxAmzPeriods) return Fail(kPaymentTooSmallMessage);
  if (count < 2) return Fail(kTwoPaymentsMessage);
  const CalDate last = AmzPaymentDate(loan, static_cast<int>(count));
  if (!ValidMonth(last)) {
    ReportTimeTooLong();
    return false;
  }
  loan.periods = static_cast<int>(count);
  loan.last = last;
  return true;
}

double PrepaidInterest(const AmzLoan& loan) {
  if (!loan.prepaid) return 0;
  if (loan.conv.interestInAdvance) {
    return loan.amount * loan.rate * YearFraction(loan.first, loan.loanDate, loan.conv);
  }
  const double t = YearFraction(PeriodBeforeFirst(loan), loan.loanDate, loan.conv);
  if (loan.conv.daily) return loan.amount * (SafeExp(t * loan.delta) - 1);
  return loan.amount * loan.rate * t;
}

namespace {

// The present value of the payments at a continuous rate. On the 360 basis without the
// exact method the payments are a level annuity whose value has a closed form; otherwise
// each payment of the schedule is discounted from its own date.
class PaymentValue {
 public:
  PaymentValue(const AmzLoan& loan, double extra) : loan_(loan), extra_(extra) {
    q_ = loan.periodsPerYear;
    tFirst_ = YearFraction(loan.first, loan.loanDate, loan.conv);
    tLast_ = YearFraction(loan.last, loan.loanDate, loan.conv);
    closed_ = !loan.extended && !loan.conv.exactMethod && loan.conv.basis == DayBasis::k360;
    if (closed_) return;
    double left = 0;
    std::vector<AmzPlainRow> rows;
    if (PlainFinalBalance(loan, left, &rows)) {
      // Every row of a loan without options is a regular payment.
      flows_.reserve(rows.size() + 1);
      for (const AmzPlainRow& row : rows)
        flows_.push_back({YearFraction(row.date, loan.loanDate, loan.conv), row.paid + (row.paid > 0 ? extra_ : 0)});
    } else {
      const AmzRowSink sink = [this](const AmzRow& row) {
        const double cost = row.regular && row.payment > 0 ? extra_ : 0;
        flows_.push_back({YearFraction(row.date, loan_.loanDate, loan_.conv), row.payment + cost});
        return true;
      };
      left = WalkClosedSchedule(loan, AmzWalk{}, &sink);
    }
    // What is left after the last payment is paid with it.
    flows_.push_back({tLast_, left});
    IndexSteps();
  }

  double operator()(double d) const {
    if (!closed_) return DatedValue(d);
    const double d1 = SafeExp(-d * tFirst_);
    const double p = loan_.payment + extra_;
    if (std::fabs(d) >= 1e-4) {
      const double u = SafeExp(-d / q_);
      const double dn = SafeExp(-d * tLast_);
      return (d1 - dn * u) * p / (1 - u);
    }
    // Near a zero rate the closed form divides 0 by 0: its series instead.
    const double m = RoundWhole(tLast_ * q_);
    const double e = d / q_;
    return d1 * p * m * (1 - 0.5 * m * e + ((m + 1) * (m + 1) + 0.5) / 6 * e * e);
  }

 private:
  struct Flow {
    double years, amount;
    int step = -1;  // the time from the flow before, as an index into steps_
  };

  // The times between payments take a handful of values (months of 28 to 31 days, whole
  // weeks): each flow keeps the index of its own, so that one evaluation needs as many
  // exponentials as there are distinct times, the discount factors following as running
  // products. Times that differ by less than 1e-12 years count as one.
  void IndexSteps() {
    for (std::size_t k = 1; k < flows_.size(); ++k) {
      const double dt = flows_[k].years - flows_[k - 1].years;
      int j = 0;
      while (j < static_cast<int>(steps_.size()) && std::fabs(steps_[static_cast<std::size_t>(j)] - dt) > 1e-12) ++j;
      if (j == static_cast<int>(steps_.size())) {
        if (steps_.size() == kMaxSteps) return;  // too irregular: every flow discounted alone
        steps_.push_back(dt);
      }
      flows_[k].step = j;
    }
    stepped_ = !flows_.empty();
  }

  double DatedValue(double d) const {
    // Far from the rates a loan can have, the guarded exponential of each flow decides.
    if (!stepped_ || std::fabs(d) * std::fabs(tLast_) > 50) {
      double v = 0;
      for (const Flow& f : flows_) v += f.amount * SafeExp(-d * f.years);
      return v;
    }
    double factors[kMaxSteps];
    for (std::size_t j = 0; j < steps_.size(); ++j) factors[j] = std::exp(-d * steps_[j]);
    double discount = SafeExp(-d * flows_.front().years);
    const Flow* f = flows_.data();
    const std::size_t n = flows_.size();
    // Two sums, so that each addition need not wait for the one before.
    double even = f[0].amount * discount, odd = 0;
    std::size_t k = 1;
    for (; k + 1 < n; k += 2) {
      discount *= factors[static_cast<std::size_t>(f[k].step)];
      odd += f[k].amount * discount;
      discount *= factors[static_cast<std::size_t>(f[k + 1].step)];
      even += f[k + 1].amount * discount;
    }
    if (k < n) odd += f[k].amount * (discount * factors[static_cast<std::size_t>(f[k].step)]);
    return even + odd;
  }

  static constexpr std::size_t kMaxSteps = 64;
  const AmzLoan& loan_;
  double extra_ = 0;
  double q_ = 12, tFirst_ = 0, tLast_ = 0;
  bool closed_ = true;
  bool stepped_ = false;
  std::vector<Flow> flows_;
  std::vector<double> steps_;
};

}  // namespace

AprResult ComputeAPR(const AmzLoan& loan, double extraEachPayment) {
  AprResult r;
  const double net = (1 - loan.points) * loan.amount - PrepaidInterest(loan);
  const PaymentValue value(loan, extraEachPayment);
  double d = loan.rateGiven ? loan.rate : 0.1;
  double h = 0.0001;
  double previous = value(d);
  d += h;
  for (int k = 0; k < 20 && !NumericFailed(); ++k) {
    const double v = value(d);
    h = std::fabs(v - previous) <= kTiny ? 0.0001 : (net - v) * h / (v - previous);
    d += h;
    previous = v;
    if (std::fabs(h) < kTiny) break;
  }
  r.converged = std::fabs(h) < kTiny && std::isfinite(d) && !NumericFailed();
  r.usable = std::fabs(h) < 1e-5 && std::isfinite(d) && !NumericFailed();
  // Stored at the line's own frequency: the APR cell shows it in the settings' form.
  if (r.usable) r.apr = ToNominal(d, loan.perYear, loan.conv);
  return r;
}

}  // namespace kvx
