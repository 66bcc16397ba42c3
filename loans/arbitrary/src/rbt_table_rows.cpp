/*
 * Turns a computed loan ledger into the text of a payment table. The layout follows from the
 * interest method and whether all charges are zero; the headings, row text and subtotal take it as
 * a parameter, so one table must use the same value throughout. Ledger rows first become table
 * rows, which are then formatted as file lines; a screen line is made from a finished file line.
 * Nothing is kept between calls.
 */
#include "arbitrary/rbt_table_rows.h"

#include <cmath>

#include "fincore/date_text.h"
#include "worksheet/catalogue.h"
#include "text/number_format.h"

namespace kvx {

namespace {

// The widths of the number columns after the date, each but the first after one blank.
struct Columns {
  int payment, interest, special, principal, balance, exempt;  // 0: not shown
};

// With the eight-character date, a row comes to 79 columns in every layout: for kExempt 8 + 14 +
// 14 + 15 + 14 + 14. The headings are spaced to match, so a width changed here needs the same
// change there.
Columns ColumnsOf(RbtTableLayout layout) {
  switch (layout) {
    case RbtTableLayout::kExempt: return {14, 13, 0, 14, 13, 13};
    case RbtTableLayout::kExemptAndCharges: return {11, 12, 8, 12, 12, 11};
    case RbtTableLayout::kCharges: return {15, 15, 7, 15, 15, 0};
  }
  return {15, 15, 7, 15, 15, 0};
}

constexpr double kRateNoted = 1e-5;
constexpr double kBalanceLeft = 0.1;
constexpr double kLargeLoan = 99999999.99;

// A zero width drops the separating blank too, so a hidden column leaves no gap.
void Append(std::string& s, double value, int width, bool commas, bool blankFirst = true) {
  if (width == 0) return;
  if (blankFirst) s += ' ';
  s += FormatCurrency(value, width, commas);
}

}  // namespace

// A method without an exempt portion keeps the charges column even when all charges are zero.
RbtTableLayout RbtLayoutFor(int method, bool allChargesZero) {
  if (!MethodShowsExempt(method)) return RbtTableLayout::kCharges;
  return allChargesZero ? RbtTableLayout::kExempt : RbtTableLayout::kExemptAndCharges;
}

std::vector<RbtTableRow> RbtTableRows(const RbtLedger& ledger, bool includeZeroPayments) {
  const bool ownRows = includeZeroPayments && ledger.origination.method == kMethodSkipPayment;
  std::vector<RbtTableRow> rows;
  for (const RbtRow& r : ledger.rows) {
    if (r.line == 0 && !ownRows) continue;
    RbtTableRow t{r.line, r.date, r.payment, r.rate, r.interest, r.special, 0, r.newBalance, r.exempt};
    if (ownRows) t.interest -= r.skippedInterest;
    // Must follow the adjustment above. A skipped row with 100 of interest gets -100 here,
    // matching the growth of its balance.
    t.principal = t.payment - t.interest;
    rows.push_back(t);
  }
  return rows;
}

RbtHeading RbtFileHeading(RbtTableLayout layout) {
  switch (layout) {
    case RbtTableLayout::kExempt:
      return {"                            Interest      Principal                      Exempt",
              "  Date         Payment    since last        portion   New Balance       Portion"};
    case RbtTableLayout::kExemptAndCharges:
      return {"                        Interest  Special    Principal                   Exempt",
              "  Date      Payment   since last  charges      portion  New Balance     Portion"};
    case RbtTableLayout::kCharges: break;
  }
  return {"                               Interest  Special      Principal       Principal",
          "   Date         Payment      since last  charges        portion     New Balance"};
}

RbtHeading RbtScreenHeading(RbtTableLayout layout) {
  switch (layout) {
    case RbtTableLayout::kExempt:
      return {"\xB3                           Interest      Principal                      Exempt\xB3",
              "\xB3  Date        Payment    since last        portion   New Balance       Portion\xB3"};
    case RbtTableLayout::kExemptAndCharges:
      return {"\xB3                       Interest  Special    Principal                   Exempt\xB3",
              "\xB3  Date     Payment   since last  charges      portion  New Balance     Portion\xB3"};
    case RbtTableLayout::kCharges: break;
  }
  return {"\xB3                              Interest  Special      Principal       Principal\xB3",
          "\xB3  Date         Payment      since last  charges        portion     New Balance\xB3"};
}

std::string RbtRowText(RbtTableLayout layout, const RbtTableRow& row, bool commas) {
  const Columns c = ColumnsOf(layout);
  std::string s = DateText(row.date);
  Append(s, row.payment, c.payment, commas, false);
  Append(s, row.interest, c.interest, commas);
  Append(s, row.special, c.special, commas);
  Append(s, row.principal, c.principal, commas);
  Append(s, row.newBalance, c.balance, commas);
  Append(s, row.exempt, c.exempt, commas);
  return s;
}

std::string RbtScreenRow(std::string_view fileRow) {
  // The frame takes the first column: the date moves one to the right into the blank
  // that leads the payment's column, so the numbers stay under their headings.
  std::string s = "\xB3";
  s += fileRow.substr(0, 8);
  // Drops the blank at index 8. The size test keeps substr from throwing on a row that ends with
  // the date.
  if (fileRow.size() > 9) s += fileRow.substr(9);
  // Pads or cuts to 79 so that the closing bar lands in column 80.
  s.resize(79, ' ');
  s += '\xB3';
  return s;
}

// The rate is a fraction: 0.12 is shown as 12 percent.
std::string RbtRateNote(const CalDate& date, double rate, bool lineCharacters) {
  const std::string arrow = lineCharacters ? "\xC4\xC4\xC4\xC4>" : "---->";
  return arrow + "  On " + DateText(date) + ", rate changed to " + FormatPercent(rate * 100, 7) + "%";
}

bool RbtRateChanged(double rate, double previousRate) { return std::fabs(rate - previousRate) >= kRateNoted; }

// Both layouts with a charges column share the second branch. Principal is payments less interest,
// as in the rows, so the subtotal agrees with its column.
std::string RbtSubtotalText(RbtTableLayout layout, const RbtSums& sums, bool commas) {
  std::string s = "Subtotal:";
  if (layout == RbtTableLayout::kExempt) {
    s += FormatCurrency(sums.payments, 16, commas);
    Append(s, sums.interest, 15, commas);
  } else {
    s += FormatCurrency(sums.payments, 15, commas);
    Append(s, sums.interest, 15, commas);
    Append(s, sums.special, 7, commas);
  }
  Append(s, sums.payments - sums.interest, 15, commas);
  return s;
}

// Payments are derived, not summed: 10,000 lent plus 303.01 of interest less 9,803.01 left gives
// 500 paid, 196.99 of it principal.
std::string RbtTotalsText(double amount, double interestAndCharges, double lastBalance, bool commas) {
  const double payments = amount + interestAndCharges - lastBalance;
  const double principal = amount - lastBalance;
  // 99,999,999.99 just fills 13 characters with commas. Larger loans get 16 and shorter labels,
  // which keeps the line at 80 columns either way.
  if (std::fabs(amount) > kLargeLoan)
    return "Total pmts:" + FormatCurrency(payments, 16, commas) + " Principal:" +
           FormatCurrency(principal, 16, commas) + " Interest:" + FormatCurrency(interestAndCharges, 16, commas);
  return "Total payments: " + FormatCurrency(payments, 13, commas) + "   Principal: " +
         FormatCurrency(principal, 13, commas) + "  Interest:" + FormatCurrency(interestAndCharges, 13, commas);
}

std::string RbtRemainingText(const CalDate& date, double lastBalance, bool commas) {
  // The absolute value lets a credit such as -54 be reported too; a balance within 0.1 of zero
  // gives an empty string.
  if (!(std::fabs(lastBalance) > kBalanceLeft)) return {};
  return "Remaining loan balance as of " + DateText(date) + ":" + FormatCurrency(lastBalance, 16, commas);
}

}  // namespace kvx
