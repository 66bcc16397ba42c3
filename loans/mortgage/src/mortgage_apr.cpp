/*
 * Values a mortgage held for a given time and searches for the rate at which that value equals the
 * money received. MortgagePV does the valuing for both the secant solve in MortgageAPR and the
 * two-unknown Newton search in FindCrossover. Rates are continuous inside the searches and nominal
 * monthly in the APRs and the report text. CompareMortgages first gets both full-term APRs, and
 * looks for a crossing only when ranking the two lines does not settle the matter. The searches
 * share the calculation flags, so a failure left standing would spoil the next valuation.
 */
#include "mortgage/mortgage_apr.h"

#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/rates.h"
#include "fincore/safe_math.h"
#include "fincore/secant.h"
#include "text/number_format.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr double kMonth = 1.0 / 12;

Conventions MortgageConventions() { return ConventionsInForce(3); }

double ToMonthly(double delta) { return ToNominal(delta, 12, MortgageConventions()); }
double FromMonthly(double j) { return ToContinuous(j, 12, MortgageConventions()); }

std::string Percent(double fraction) { return FormatPercent(fraction * 100, 7); }

// 1 - value / what was received: zero where the mortgage held x years costs rate r.
double Residual(const MortgageTerms& t, double r, double x) {
  // Dividing by the sum received makes the residual free of the loan's size, so one tolerance
  // suits small and large loans.
  return 1 - MortgagePV(t, r, x) / ((1 - t.points) * t.amount);
}

// The cost of holding one month with the points paid up front: it only ranks the two.
double ShortTermCost(const MortgageTerms& t) {
  // At 6% nominal and 2 points this is 12 * (1.005 / 0.98 - 1), about 0.306 a year: points weigh
  // heavily on a short holding.
  return 12 * ((1 + ToMonthly(t.delta) / 12) / (1 - t.points) - 1);
}

}  // namespace

double MortgagePV(const MortgageTerms& t, double d, double x) {
  // The payment due at x itself is left to the payoff, so five years count 59 payments here.
  // FullTerm() adds a month to the term, which brings in the last payment and skips the payoff
  // below.
  double v = t.payment * MortgageAnnuity(d, x - kMonth);
  // A balloon due by the end of the holding is paid (at x itself it is paid with the payoff).
  const bool balloon = t.balloonYears > 0;
  if (balloon && t.balloonYears <= x) v += t.balloonAmount * SafeExp(-d * t.balloonYears);
  if (x <= t.years) {
    // The debt is worked out as a value at time 0 at the loan's own rate, then grown to x and
    // discounted at d.
    double owed = t.amount - t.payment * MortgageAnnuity(t.delta, x - kMonth);
    if (balloon && t.balloonYears <= x) owed -= t.balloonAmount * SafeExp(-t.delta * t.balloonYears);
    v += SafeExp(t.delta * x) * owed * SafeExp(-d * x);
  }
  return NumericFailed() ? 0 : v;
}

AprResult MortgageAPR(const MortgageTerms& t, double x, bool quiet) {
  AprResult r;
  if (t.years <= 0 || t.amount <= 0) return r;
  const double target = (1 - t.points) * t.amount;
  // The starting guess spreads the points evenly over the term: 3 points over 30 years add 0.001
  // to the loan's rate.
  double d = t.points / t.years + t.delta;
  if (std::fabs(d) < 1e-12) d = 1e-4;  // a relative first step needs a start off zero
  SecantOptions o;
  o.maxIterations = 20;
  // Dividing by d turns the relative step into an absolute one of 0.0001.
  o.firstStep = 0.0001 / d;
  o.tolerance = 1e-9 * target;
  o.relativeTolerance = 1e-5;
  o.loanAmount = target;
  o.failureMessage = "APR computation did not converge. ";
  const CalcFlags before = TheCalcFlags();
  // A quiet solve reports in its result: the stop flag holds back the message box.
  if (quiet) TheCalcFlags().stop = true;
  r.converged = SecantSolve(d, [&](double rate) { return MortgagePV(t, rate, x) - target; }, o);
  // Putting back the whole set of flags also drops a numeric failure raised by this solve, so the
  // next one starts as this one did.
  if (quiet) TheCalcFlags() = before;
  if (r.converged) r.apr = ToMonthly(d);
  return r;
}

Crossover FindCrossover(const MortgageTerms& a, const MortgageTerms& b, const AprResult& aprA,
                        const AprResult& aprB) {
  Crossover c;
  // Half the average term: two 30-year loans start the search at 15 years.
  const double startX = (a.years + b.years) * 0.25;
  const double startR = aprA.converged && aprB.converged
                            ? FromMonthly((aprA.apr + aprB.apr) * 0.5)
                            : ((a.points / startX + a.delta) + (b.points / startX + b.delta)) * 0.5;
  double r = startR, x = startX;
  for (int k = 0; k < 40 && !NumericFailed(); ++k) {
    const double fa = Residual(a, r, x), fb = Residual(b, r, x);
    if (std::fabs(fa) < 1e-10 && std::fabs(fb) < 1e-10) break;
    // Forward differences give the slopes of both residuals in rate and time; the 2 by 2 system is
    // then solved by determinants.
    const double ar = (Residual(a, r + 1e-5, x) - fa) / 1e-5, ax = (Residual(a, r, x + 1e-4) - fa) / 1e-4;
    const double br = (Residual(b, r + 1e-5, x) - fb) / 1e-5, bx = (Residual(b, r, x + 1e-4) - fb) / 1e-4;
    const double det = ar * bx - ax * br;
    if (std::fabs(det) < 1e-10) {
      SetNumericFailure();
      break;
    }
    r -= (fa * bx - fb * ax) / det;
    x -= (ar * fb - br * fa) / det;
    // A negative holding period has no meaning, so the rate goes back to its start and the time
    // moves up two years.
    if (x < 0) {
      r = startR;
      x += 2;
    }
  }
  // This test is looser than the loop's own, so a search that ran out of steps close to the answer
  // still counts. It must read the failure flag before the next line clears it.
  const bool accepted = !NumericFailed() && std::fabs(Residual(a, r, x)) < 1e-5 &&
                        std::fabs(Residual(b, r, x)) < 1e-5;
  TheCalcFlags().numericFailure = false;
  if (!accepted) {
    // Where one line has a balloon the two may cross only at its due date.
    const MortgageTerms* withBalloon = a.balloonYears > 0 ? &a : b.balloonYears > 0 ? &b : nullptr;
    if (withBalloon == nullptr) return c;
    const MortgageTerms& other = withBalloon == &a ? b : a;
    const double at = withBalloon->balloonYears;
    const AprResult a0 = MortgageAPR(a, at, true), b0 = MortgageAPR(b, at, true);
    const AprResult a1 = MortgageAPR(a, at + kMonth, true), b1 = MortgageAPR(b, at + kMonth, true);
    if (!(a0.converged && b0.converged && a1.converged && b1.converged)) return c;
    // The same sign at the due date and a month later means the APRs did not change places there.
    if ((a0.apr - b0.apr > 0) == (a1.apr - b1.apr > 0)) return c;
    r = FromMonthly(MortgageAPR(other, at, true).apr);
    x = at;
  }
  // 4.9 years is 58.8 months and is cut to 58. The small addition keeps a whole month that came
  // out a hair low from being lost.
  x = std::trunc(12 * x + 1e-9) / 12;
  if (x > 0 && x <= a.years && x <= b.years && r >= 0 && r < 1) {
    c.found = true;
    c.rate = r;
    c.years = x;
  }
  return c;
}

std::string DurationText(double years) {
  const int months = static_cast<int>(std::lround(years * 12));
  const int y = months / 12, m = months % 12;
  std::string text;
  if (y != 0) text = std::to_string(y) + " years";
  if (m != 0) text += (text.empty() ? "" : ", ") + std::to_string(m) + " months";
  return text;
}

std::vector<std::string> CompareMortgages(const MortgageTerms& a, char letterA, const MortgageTerms& b,
                                          char letterB) {
  const std::string la(1, letterA), lb(1, letterB);
  const AprResult ra = MortgageAPR(a, FullTerm(a), true), rb = MortgageAPR(b, FullTerm(b), true);
  std::vector<std::string> lines;
  for (const auto& [r, l] : {std::pair{ra, la}, std::pair{rb, lb}}) {
    lines.push_back(r.converged ? " Mortgage " + l + " if held to term, APR = " + Percent(r.apr)
                                : " Mortgage " + l + ": APR computation did not converge.");
  }
  lines.emplace_back();
  const double ha = ShortTermCost(a), hb = ShortTermCost(b);
  if (ra.converged && rb.converged) {
    // A line wins outright when it is no dearer at either end and cheaper at one; a tie at both
    // ends goes on to the crossover search.
    if ((ha < hb && ra.apr <= rb.apr) || (ha <= hb && ra.apr < rb.apr)) {
      lines.push_back(" Mortgage " + la + " is always better.");
      return lines;
    }
    if ((hb < ha && rb.apr <= ra.apr) || (hb <= ha && rb.apr < ra.apr)) {
      lines.push_back(" Mortgage " + lb + " is always better.");
      return lines;
    }
  }
  const Crossover c = FindCrossover(a, b, ra, rb);
  if (!c.found) {
    lines.push_back(" Crossover computation did not converge.");
    return lines;
  }
  const std::string duration = DurationText(c.years);
  lines.push_back(" APR's cross at " + Percent(ToMonthly(c.rate)) + " for duration " + duration + ".");
  lines.push_back(" If mortgage is held for longer than " + duration + ",");
  lines.push_back("    then Mortgage " + (ra.apr <= rb.apr ? la : lb) + " is better.");
  return lines;
}

std::string AprAtTermText(const MortgageTerms& t) {
  const AprResult r = MortgageAPR(t, FullTerm(t), true);
  if (!r.converged) return "APR computation did not converge. ";
  // ShowAprAtTerm recognises success by the opening words "APR if", so the two must change
  // together.
  return "APR if held to full term : " + Percent(r.apr);
}

}  // namespace kvx
