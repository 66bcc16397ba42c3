/*
 * Searches for a zero of the residual by secant steps, updating x in place and remembering the
 * estimate reached in the pass with the smallest residual.
 */
#include "fincore/secant.h"

#include <cmath>

#include "fincore/calc_flags.h"

namespace kvx {

bool SecantSolve(double& x, const std::function<double(double)>& residual,
                 const SecantOptions& o) {
  double previous = residual(x);
  if (std::fabs(previous) < o.tolerance) return true;

  double h = o.firstStep * x;
  x += h;
  double best = 32767;
  double bestX = x;
  int iterations = 0;
  do {
    ++iterations;
    if (NumericFailed()) {
      x = bestX;
      return false;
    }
    const double r = residual(x);
    const double denominator = previous - r;
    // If h = 1 took the residual from 4 to 2, the next step is 1 * 2 / (4 - 2) = 1. A nearly flat
    // pair would divide by almost 0, so the step becomes 0 instead.
    const double step = std::fabs(denominator) > 1e-10 ? h * r / denominator : 0;
    // A step that vanished or grew costs extra iterations, so a diverging search ends early.
    if (std::fabs(h) <= 1e-10 || std::fabs(step) > std::fabs(h)) iterations += o.growthPenalty;
    h = step;
    x += h;
    previous = r;
    if (std::fabs(r) < best) {
      best = std::fabs(r);
      bestX = x;
    }
  } while (iterations < o.maxIterations && best >= o.tolerance &&
           (!o.keepGoing || o.keepGoing(x)));

  x = bestX;
  if (best < o.tolerance || best <= o.relativeTolerance * o.loanAmount) return true;
  ReportCalcError(o.failureMessage);
  return false;
}

}  // namespace kvx
