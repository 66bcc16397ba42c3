// The present value screen's lines as a problem, and the answers back into the lines.
// The screen keeps its payment lines in blocks 1 and 2 and its valuation in block 3 (and
// block 4 with variable rates); each payment line's line mark is its life code and its
// first working field keeps the code the last preparation gave it.
#pragma once
#include "present_value/present_value_problem.h"

namespace kvx {

inline constexpr BlockId kPvSingleBlock = 1;
inline constexpr BlockId kPvStreamBlock = 2;
inline constexpr BlockId kPvValuationBlock = 3;  // the rate list with variable rates
inline constexpr BlockId kPvTotalBlock = 4;      // variable rates only

enum PvColumn : int {
  kPvDate = 1,
  kPvAmount = 2,
  kPvValue = 3,
  kPvFrom = 4,
  kPvThrough = 5,
  kPvPerYear = 6,
  kPvStreamAmount = 7,
  kPvCola = 8,
  kPvStreamValue = 9,
  kPvAsOf = 10,  // the Effective Date of the rate list
  kPvTrueRate = 11,
  kPvLoanRate = 12,
  kPvYield = 13,
  kPvLineValue = 14,
  kPvTotalAsOf = 15,
  kPvInterest = 16,
  kPvTotalValue = 17,
};

// The date the first line of the rate list stands for: the rate applies from the start.
inline constexpr CalDate kRateListStart = MakeDate(1900, 1, 1);

// Deletes the empty lines as the preparation does: empty valuation lines move below the
// others, empty periodic lines go, and of the empty single-payment lines only the last
// stays.
void TidyPresentValueLines();

// The screen's lines in the layout in force, with the conventions of the present value
// screen. Computed cells are known values, as they stand.
PvProblem ReadPresentValueLines();

// Writes every field a calculation changed back into its cell, even after the calculation
// stopped: what it had found before the error stays, as on the screen it came from.
void WritePresentValueLines(const PvProblem& problem);

// Keeps each line's code in its working field, for the Enter rule.
void StorePresentValueCodes(const PvProblem& problem);
int PresentValueLineCode(BlockId block, int line);

// The first display of the variable-rate layout: an empty rate list gets its first line
// (from the start, with the first valuation line's rate when that was typed in Loan form)
// and an empty total block the first valuation line's typed as-of date and value. The
// fixed lines are the ones held while the rate list is in force.
void SeedRateList();

}  // namespace kvx
