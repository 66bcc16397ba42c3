// The present value calculation on a problem: the preparation classifies every line,
// puts each stream's Through date on its schedule and values the payments at the first
// valuation line (or through the rate list); the solve then finds what is missing: the
// line that holds two unknowns, and each valuation line's total value, rate or as-of
// date. Everything it shows goes through the calculation-error channel; the first error
// stops it with what it had found so far.
#pragma once
#include "present_value/present_value_engine.h"
#include "present_value/present_value_problem.h"

namespace kvx {

// Classifies and values the lines (the preparation). Returns false when it stopped.
bool PreparePresentValue(PvProblem& problem, PvOutcome& outcome);

// The solve that follows a preparation: the two-unknowns line, then the valuation lines
// from the last to the first (fixed rates), or the total of the rate table. False when it
// stopped.
bool SolvePresentValue(PvProblem& problem, PvOutcome& outcome);

// Preparation and solve in one, for callers that ask nothing between them (the investment
// screen's own problem).
bool CalculatePresentValue(PvProblem& problem, PvOutcome& outcome);

// The total value at valuation line `v` (index): every determined payment's value there,
// and the POD amount's when weighted.
double PresentValueTotal(const PvProblem& problem, int v, const PvOutcome& outcome);

// True when a payment line is settled enough to count in a total.
bool PaymentDetermined(int code);

}  // namespace kvx
