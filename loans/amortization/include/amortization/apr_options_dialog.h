// The small dialog before the truth-in-lending report: the points, other closing costs,
// any extra cost paid with each payment, and where the report goes (the screen, the
// printer or a word-processor file). The destination and file name carry over from one
// report to the next; the costs live for one report only.
#pragma once
#include <string>
#include <string_view>

#include "amortization/amz_loan.h"
#include "print/output_engine.h"

namespace kvx {

inline constexpr std::string_view kAprOptionsTitle = "Options for APR Report";
inline constexpr std::string_view kAprInputErrorText = "Input error (press any key)...";

enum AprField : int {
  kAprPointsField = 1,
  kAprCostsField = 2,
  kAprExtraField = 3,
  kAprDestinationField = 4,
  kAprFileField = 5,
};

struct AprOptions {
  double pointsPercent = 0;  // as typed: 2 for 2 %
  double closingCosts = 0;
  double extraEachPayment = 0;
  DestinationKind kind = kToNone;  // kToNone is the screen
  std::string fileName;
};

// The destination and file name of the last report.
AprOptions& TheAprOptions();

// The checks of accepting, in the order the user meets the fields: points from 0 up to
// (not including) 10 %, costs and extra cost not negative, points and costs that leave
// something lent, and for a file a bare name. The field refused, or 0 when all hold.
int RefusedAprField(const AmzLoan& loan, const AprOptions& options);

// The dialog over the loan (its points start the points field). True when accepted;
// Esc gives false and changes nothing.
bool APROptionsDialog(const AmzLoan& loan, AprOptions& options);

}  // namespace kvx
