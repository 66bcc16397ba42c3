// The chronological screen's calculation: one account followed through dated lines. Each
// line holds a date, the balance on it, the continuous rate from it to the next line, a
// single deposit (or, with periodic deposits, their sum), the interest earned to the next
// line and an optional stream of periodic deposits. The calculation walks down the lines,
// carrying each closing balance into the next line, and between two lines solves the one
// value missing: a rate, a date, a principal or the periodic amount. It reads and writes
// the worksheet model only; everything it shows goes through the reporter.
#pragma once
#include <string_view>

namespace kvx {

inline constexpr int kChronBlock = 7;
enum ChronColumn : int {
  kChronDate = 42,
  kChronPrincipal = 43,
  kChronTrueRate = 44,
  kChronLoanRate = 45,
  kChronSingle = 46,
  kChronInterest = 47,
  kChronPeriodic = 48,
  kChronPerYear = 49,
};

// How far a line is determined after a calculation: 250 + the number of date, principal
// and rate known (one less while a periodic amount is unknown); 253 or more is complete.
inline constexpr int kChronComplete = 253;
inline constexpr int kChronOneShort = 252;
inline constexpr int kChronSettled = 254;

inline constexpr std::string_view kChronNotImplemented =
    "This computation has not been implemented because I thought it was useless.";
inline constexpr std::string_view kChronDateNotConverged = "Date computation did not converge.";

// Runs the whole calculation (preparation, forward pass, backward pass, redisplay). False
// when it stopped on an error. Each line keeps its determination code for the Enter rule.
bool CalculateChronological();

// The determination code the last calculation left on a line (0 for no line).
int ChronLineCode(int line);

}  // namespace kvx
