// What an amortization table holds, line by line, before any destination sees it: the
// settlement row, one row a period of the schedule (or one a summary period), the subtotal
// at the end of each summary period, the notes of the rate changes and the totals. The
// rows come from the schedule engine in its table mode, the walk the calculation itself
// uses, so the table always agrees with the screen.
#pragma once
#include <cstdint>
#include <vector>

#include "fincore/caldate.h"
#include "amortization/amz_loan.h"
#include "tables/summary_months.h"

namespace kvx {

// Differences below this are rounding: the final payment line shows only a larger one.
inline constexpr double kFinalPaymentTolerance = 0.005;

struct AmzTableRow {
  int number = 0;  // 0 for the settlement row
  CalDate date = kEmptyDate;
  double paid = 0;
  double interest = 0;
  double principal = 0;  // paid - interest
  double balance = 0;    // after the payment
  double interestToDate = 0;
};

// "On <date>, re-computed at <rate>%", with the payment when the line has one.
struct AmzRateNote {
  CalDate date = kEmptyDate;
  double ratePercent = 0;  // as the rate cell shows it
  bool hasPayment = false;
  double payment = 0;
};

enum class AmzTableLineKind : uint8_t {
  kRow,         // one payment (or the settlement)
  kSummaryRow,  // one summary period: its payments, interest and principal
  kSubtotal,    // the end of a summary period in a table of every payment
  kNote,        // a rate change
};

struct AmzTableLine {
  AmzTableLineKind kind = AmzTableLineKind::kRow;
  // A row, or a period's sums with the balance and the interest to date at its end.
  AmzTableRow row;
  AmzRateNote note;
  // A row that pays nothing (a skipped month): always on the screen, elsewhere only when
  // the settings include zero payments in tables.
  bool zeroPayment = false;
};

struct AmzTable {
  bool extended = false;
  bool rule78 = false;  // the rows divide the payments by the rule of 78
  std::vector<AmzTableLine> lines;
  double amount = 0;
  double totalInterest = 0;  // interest to date after the last row
  double regularPayment = 0;
  double finalPayment = 0;
  int payments = 0;  // the regular payments of the loan

  double TotalPayments() const { return amount + totalInterest; }
  // Level loans name a last payment that differs from the others.
  bool FinalDiffers() const;
};

// The summary choice of the table output options.
struct AmzTableChoice {
  char summary = kDetailOnly;
  MonthSet months = 0;  // the months after whose last period a summary follows
};

// Walks the loan in table mode (the rate changes passed are applied and their answers kept
// in loan.options.changes) and lays out the lines. False when the walk failed; its message
// was shown.
bool BuildAmzTable(AmzLoan& loan, const AmzTableChoice& choice, AmzTable& table);

// What is charged at settlement: the prepaid interest plus the points. The table opens with
// a row 0 when it is positive.
double SettlementCharge(const AmzLoan& loan);

}  // namespace kvx
