// The secant solver of the amortization computations: it finds the single unknown (payment,
// rate, amount borrowed, ...) for which the residual, the balance left after the last
// scheduled payment, is within half a cent. The other iterative solves follow the same
// pattern and pass their own constants and message.
#pragma once
#include <functional>
#include <string_view>

namespace kvx {

struct SecantOptions {
  double tolerance = 0.005;         // an absolute residual below this is a solution
  double firstStep = 0.001;         // the first step, as a fraction of the starting value
  int maxIterations = 20;
  int growthPenalty = 5;            // iterations charged when the step grows or vanishes
  double relativeTolerance = 2e-8;  // also a solution: best residual <= this * loanAmount
  double loanAmount = 0;            // the amount borrowed at entry
  // Tested after each step with the new estimate; the search ends when it says false (the
  // amortization solves stop once the rate leaves +-200 %). Empty: always go on.
  std::function<bool(double)> keepGoing;
  std::string_view failureMessage =
      "Computation of payment amount or interest rate did not converge.";
};

// Solves residual(x) = 0 from the starting value in x, leaving the best estimate in x.
// A non-convergence shows the failure message through the calculation-error channel; a
// numeric failure (flag set by the guarded maths) stops silently. False on either.
bool SecantSolve(double& x, const std::function<double(double)>& residual,
                 const SecantOptions& options = {});

}  // namespace kvx
