#include "amortization/amz_option_solve.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "fincore/day_count.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "fincore/safe_math.h"
#include "fincore/schedule.h"
#include "fincore/secant.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_schedule.h"
#include "amortization/amz_solve.h"

namespace kvx {

namespace {

constexpr double kTiny = 1e-10;
// Below this 1 - u the series' discount per period is too flat to tell one end from another.
constexpr double kFlatSeries = 1e-5;

bool Fail(std::string_view message) {
  ReportCalcError(message);
  return false;
}

double Years(const AmzLoan& loan, const CalDate& date) { return YearFraction(date, loan.t0, loan.conv); }

bool Answer(double& into, double value) {
  if (!std::isfinite(value)) {
    ReportNumericFailure(kInconsistencyMessage);
    return false;
  }
  into = value;
  return true;
}

}  // namespace

double RegularPaymentsValue(const AmzLoan& loan) {
  const double d = loan.delta;
  const double u = SafeExp(-d / loan.periodsPerYear);
  if (std::fabs(d) < kTiny || std::fabs(1 - u) < kTiny) return loan.periods * loan.payment;
  const double d1 = SafeExp(-d * Years(loan, loan.first));
  const double d2 = SafeExp(-d * Years(loan, loan.last));
  return loan.payment * (d1 - d2 * u) / (1 - u);
}

double TerminatingBalloonAmount(const AmzLoan& loan, std::size_t k) {
  AmzLoan trial = loan;
  trial.options.balloons[k].amount = 0;
  const AmzRunResult r = RunSchedule(trial, AmzRun{kRunResidual | kRunChanges});
  // The walk ends with the period of the balloon's date. A balloon that includes the
  // regular payment stands for everything due that day, so with it at 0 nothing was paid
  // and it must pay all that is left; a balloon on top of the regular payment (and of a
  // series ending that day) needs only what those leave owing.
  if (loan.conv.balloonPlusRegular) return r.balance;
  return r.last.paid + r.balance;
}

bool SolveBalloon(AmzLoan& loan, std::size_t k) {
  AmzBalloon& b = loan.options.balloons[k];
  double amount = 0;
  if (b.date == FinalScheduleDate(loan)) {
    amount = TerminatingBalloonAmount(loan, k);
    if (NumericFailed() || CalcStopped()) return false;
  } else {
    AmzLoan trial = SearchLoan(loan);
    const auto residual = [&trial, k](double x) {
      trial.options.balloons[k].amount = x;
      return FinalBalance(trial);
    };
    amount = 0.5 * loan.amount;
    if (!SecantSolve(amount, residual, AmzSecantOptions(loan, loan.amount))) return false;
  }
  if (loan.rounding) amount = RoundToCents(amount);
  if (!Answer(b.amount, amount)) return false;
  b.amountGiven = true;
  return true;
}

bool SolveSeriesAmount(AmzLoan& loan, std::size_t k) {
  AmzSeries& s = loan.options.series[k];
  if (s.count < 1) return Fail(kNegativeDurationMessage);
  // What the regular payments, the balloons and the other series leave to pay.
  AmzLoan others = loan;
  others.options.series[k].amountGiven = false;
  double start = 0;
  if (std::fabs(loan.delta) < kTiny) {
    double owed = loan.amount - loan.periods * loan.payment;
    for (const AmzBalloon& b : loan.options.balloons) owed -= b.amount;
    for (int j = 0; j < loan.options.seriesCount; ++j) {
      const AmzSeries& o = loan.options.series[static_cast<std::size_t>(j)];
      if (static_cast<std::size_t>(j) != k && o.amountGiven && o.termGiven) owed -= o.count * o.amount;
    }
    start = owed / s.count;
  } else {
    const double owed = loan.amount - RegularPaymentsValue(loan) - OptionPresentValue(others);
    const double d1 = SafeExp(-loan.delta * Years(loan, s.start));
    const double d2 = SafeExp(-loan.delta * Years(loan, s.end));
    const double u = SafeExp(-loan.delta / PeriodsPerYear(s.perYear, loan.conv));
    const double value = d1 - d2 * u;
    start = std::fabs(value) < kTiny ? owed / s.count : (1 - u) * owed / value;
  }
  if (NumericFailed()) return false;

  AmzLoan trial = SearchLoan(loan);
  const auto residual = [&trial, k](double x) {
    trial.options.series[k].amount = x;
    return FinalBalance(trial);
  };
  if (!SecantSolve(start, residual, AmzSecantOptions(loan, loan.amount))) return false;
  if (!Answer(s.amount, start)) return false;
  s.amountGiven = true;
  return true;
}

bool SolveSeriesEnd(AmzLoan& loan, std::size_t k) {
  AmzSeries& s = loan.options.series[k];
  // Nothing paid never pays the loan off: there is no end to find.
  if (!(s.amount > 0)) {
    ReportNumericFailure(kInconsistencyMessage);
    return false;
  }
  AmzLoan others = loan;
  others.options.series[k].termGiven = false;
  const double owed = loan.amount - RegularPaymentsValue(loan) - OptionPresentValue(others);
  if (NumericFailed()) return false;
  if (owed < s.amount) return Fail(kNegativeDurationMessage);

  const double q = PeriodsPerYear(s.perYear, loan.conv);
  const double fromT0 = Years(loan, s.start);
  const double d1 = SafeExp(-loan.delta * fromT0);
  const double u = SafeExp(-loan.delta / q);
  if (std::fabs(1 - u) < kFlatSeries || std::fabs(loan.delta) < kTiny)
    return Fail(kDurationRateTooSmallMessage);
  // The last discount factor that makes the series worth what is owed; half a period more
  // so that the snap back onto the series' schedule takes the nearest payment.
  const double d2 = (d1 - (1 - u) * owed / s.amount) / u;
  const double years = -SafeLn(d2) / loan.delta - fromT0 + 0.5 / q;
  if (NumericFailed() || !std::isfinite(years)) return false;
  CalDate end = s.start;
  AddYears(end, years, loan.conv);
  if (CalcStopped() || !ValidMonth(end)) return false;
  const int count = CountPayments(s.start, end, s.perYear, SnapMode::kBefore);
  if (count < 1 || !ValidMonth(end)) return Fail(kNegativeDurationMessage);
  s.end = end;
  s.count = count;
  s.termGiven = true;
  return true;
}

}  // namespace kvx
