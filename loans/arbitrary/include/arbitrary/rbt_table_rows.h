// The rows and texts of the arbitrary loan table. A table row is a payment line of the
// ledger (or, when zero payments are wanted, a scheduled date the skipped-payment method
// passed without one); its principal is what the payment left after the interest. The
// layout follows the method and the special charges: the methods that keep an exempt
// portion show it, and the special charges get a column only when some line has one.
//
// Texts here are the file and printer forms; the screen form of a row puts the frame
// around it (RbtScreenRow).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "arbitrary/rbt_ledger.h"
#include "tables/summary_months.h"

namespace kvx {

enum class RbtTableLayout {
  kExempt,             // methods 3, 6, 7 without special charges
  kExemptAndCharges,   // methods 3, 6, 7 with some special charge
  kCharges,            // the other methods
};

RbtTableLayout RbtLayoutFor(int method, bool allChargesZero);

struct RbtTableRow {
  int line = 0;  // the payment line; 0 for a skipped scheduled date
  CalDate date = kEmptyDate;
  double payment = 0;
  double rate = 0;
  double interest = 0;
  double special = 0;
  double principal = 0;  // payment - interest
  double newBalance = 0;
  double exempt = 0;
};

// The rows of a computed ledger. Without zero payments every payment line is one row with
// everything since the previous line; with them, under the skipped-payment method, each
// skipped scheduled date is a row of its own and a line shows only the interest since the
// last of them.
std::vector<RbtTableRow> RbtTableRows(const RbtLedger& ledger, bool includeZeroPayments);

// The two heading rows: the file form (no frame) or the screen form (framed).
struct RbtHeading {
  std::string_view top, bottom;
};
RbtHeading RbtFileHeading(RbtTableLayout layout);
RbtHeading RbtScreenHeading(RbtTableLayout layout);

// One row in the layout's columns (79 characters).
std::string RbtRowText(RbtTableLayout layout, const RbtTableRow& row, bool commas);
// The same row between the frame's verticals, as the screen shows it under its heading.
std::string RbtScreenRow(std::string_view fileRow);

// "────>  On " + date + ", rate changed to " + rate + "%"; with dashes in place of the
// line characters where they cannot be drawn.
std::string RbtRateNote(const CalDate& date, double rate, bool lineCharacters);
// The rate of a line differs enough from the one before it to be noted.
bool RbtRateChanged(double rate, double previousRate);

struct RbtSums {
  double payments = 0, interest = 0, special = 0;
  void Add(const RbtTableRow& row) {
    payments += row.payment;
    interest += row.interest;
    special += row.special;
  }
};

// The subtotal line of a summary period.
std::string RbtSubtotalText(RbtTableLayout layout, const RbtSums& sums, bool commas);

// The totals of the whole ledger: I is the interest and special charges of every row, F
// the last new balance; payments = amount + I - F, principal = amount - F.
std::string RbtTotalsText(double amount, double interestAndCharges, double lastBalance, bool commas);
// "Remaining loan balance as of " + date + ":" + F, shown when |F| > 0.1; empty otherwise.
std::string RbtRemainingText(const CalDate& date, double lastBalance, bool commas);

inline const std::string kRbtRuleLine(80, '-');

// A summary is due before a row dated `date`: as for every table.
inline bool RbtSummaryDue(MonthSet monthSet, const CalDate& previous, const CalDate& date) {
  return SummaryDue(monthSet, previous, date);
}

}  // namespace kvx
