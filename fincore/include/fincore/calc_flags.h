// The two calculation flags and the shared error reports. The stop flag is set by the first
// reported error: later reports stay silent and cell writes are ignored, so a calculation
// shows at most one message. The numeric-failure flag is set by the guarded mathematics and
// the solvers; every iteration tests it at the top and leaves. Both are reset when a
// screen's computation starts.
#pragma once
#include <string_view>

namespace kvx {

struct CalcFlags {
  bool stop = false;
  bool numericFailure = false;
};

// The flags of the calculation in progress.
CalcFlags& TheCalcFlags();
void ResetCalcFlags();
inline bool CalcStopped() { return TheCalcFlags().stop; }
inline bool NumericFailed() { return TheCalcFlags().numericFailure; }
inline void SetCalcStop() { TheCalcFlags().stop = true; }
inline void SetNumericFailure() { TheCalcFlags().numericFailure = true; }

// A calculation error: shown in the message box when the stop flag is clear, then the stop
// flag is set. Returns whether the message was shown.
bool ReportCalcError(std::string_view text);
// "Insufficient data on screen - no " + what + " can be calculated."
void ReportInsufficient(std::string_view what);
// "Error - time period too long.", once per calculation.
void ReportTimeTooLong();
// A numeric failure: the message is shown every time, and both flags are set.
void ReportNumericFailure(std::string_view text);
// The patience line while a long computation runs.
void ShowPatience();

inline constexpr std::string_view kTimeTooLongMessage = "Error - time period too long.";

}  // namespace kvx
