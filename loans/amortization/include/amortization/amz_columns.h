// Where the amortization screen keeps its values: the blocks and columns of the loan line,
// the payoff line and the option area.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr BlockId kAmzTermsBlock = 8, kAmzPayoffBlock = 9, kAmzSeriesBlock = 10,
                         kAmzBalloonBlock = 11, kAmzChangeBlock = 12, kAmzInterestOnlyBlock = 13,
                         kAmzTargetBlock = 14, kAmzSkipBlock = 15;

enum AmzColumn : ColumnId {
  // The loan line (block 8).
  kAmzAmount = 50,
  kAmzLoanDate = 51,
  kAmzRate = 52,
  kAmzFirst = 53,
  kAmzPeriods = 54,
  kAmzLast = 55,
  kAmzPerYear = 56,
  kAmzPayment = 57,
  kAmzPoints = 58,
  kAmzApr = 59,
  // The payoff line (block 9): a date or the balance as of it.
  kAmzPayoffDate = 60,
  kAmzPayoffBalance = 61,
  // Additional periodic payments (block 10).
  kAmzSeriesStart = 64,
  kAmzSeriesCount = 65,
  kAmzSeriesEnd = 66,
  kAmzSeriesPerYear = 67,
  kAmzSeriesAmount = 68,
  // Balloons (block 11) and rate changes (block 12).
  kAmzBalloonDate = 69,
  kAmzBalloonAmount = 70,
  kAmzChangeDate = 71,
  kAmzChangeRate = 72,
  kAmzChangeAmount = 73,
  // One-line blocks 13 to 15.
  kAmzInterestOnly = 77,
  kAmzTarget = 78,
  kAmzSkipMonths = 79,
};

}  // namespace kvx
