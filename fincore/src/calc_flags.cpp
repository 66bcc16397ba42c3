/*
 * Keeps one process-wide pair of flags and passes calculation messages to whichever reporter is
 * installed at the moment of the call.
 */
#include "fincore/calc_flags.h"

#include <string>

#include "fincore/reporter.h"

namespace kvx {

namespace {
CalcFlags g_flags;
}  // namespace

CalcFlags& TheCalcFlags() { return g_flags; }

void ResetCalcFlags() { g_flags = CalcFlags{}; }

bool ReportCalcError(std::string_view text) {
  if (g_flags.stop) return false;
  // Set before the message, which may wait for a key, so that an error reported meanwhile stays
  // silent.
  g_flags.stop = true;
  CurrentReporter().Message(text);
  return true;
}

void ReportInsufficient(std::string_view what) {
  ReportCalcError("Insufficient data on screen - no " + std::string(what) + " can be calculated.");
}

void ReportTimeTooLong() { ReportCalcError(kTimeTooLongMessage); }

void ReportNumericFailure(std::string_view text) {
  g_flags.stop = true;
  g_flags.numericFailure = true;
  CurrentReporter().Message(text);
}

void ShowPatience() { CurrentReporter().Patience(); }

}  // namespace kvx
