#include "amortization/apr_report.h"

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/frequency.h"
#include "fincore/rates.h"
#include "amortization/amz_row.h"
#include "amortization/amz_schedule.h"
#include "text/number_format.h"
#include "text/text_format.h"

namespace kvx {

namespace {

constexpr int kBoxWidth = 76;
constexpr int kAprColumn = 2, kChargeColumn = 19, kFinancedColumn = 39, kTotalColumn = 57;
constexpr int kAprWidth = 7, kAmountWidth = 10;

constexpr std::string_view kBoxHeading[] = {
    "* ANNUAL         * FINANCE CHARGE    * AMOUNT FINANCED * TOTAL OF PAYMENTS *",
    "* PERCENTAGE     *                   *                 *                   *",
    "* RATE           *                   *                 * The amount you    *",
    "*                *                   * The amount of   * will have paid    *",
    "* The cost of    * The dollar amount * credit provided * after you have    *",
    "* your credit as * the credit will   * to you or on    * made all payments *",
    "* a yearly rate  * cost you          * your behalf     * as scheduled      *",
    "*                *                   *                 *                   *",
};
constexpr std::string_view kBlankBoxRow = kBoxHeading[7];

// With the option blocks the payments are the schedule's own, whatever it pays beyond the
// regular payments included, and what is left at the end is paid with the last one.
double ScheduledPayments(const AmzLoan& loan, double extra) {
  double total = 0;
  const AmzRowSink sink = [&total, extra](const AmzRow& row) {
    total += row.payment;
    if (row.regular && row.payment > 0) total += extra;
    return true;
  };
  total += WalkClosedSchedule(loan, AmzWalk{}, &sink);
  return total;
}

void Put(std::string& line, int column, const std::string& text) {
  line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

}  // namespace

double AmountFinanced(const AmzLoan& loan, const AprReportInputs& in) {
  return (1 - in.points) * loan.amount - in.closingCosts - PrepaidInterest(loan);
}

AprReportFigures ComputeAprReport(const AmzLoan& loan, const AprReportInputs& in) {
  AprReportFigures f;
  AmzLoan charged = loan;
  charged.points = loan.amount != 0 ? in.points + in.closingCosts / loan.amount : in.points;
  f.apr = ComputeAPR(charged, in.extraEachPayment);
  f.payments = loan.periods;
  f.payment = loan.payment + in.extraEachPayment;
  const double total = loan.extended ? ScheduledPayments(loan, in.extraEachPayment) : loan.periods * f.payment;
  f.totalOfPayments = RoundToCents(total);
  f.amountFinanced = RoundToCents(AmountFinanced(loan, in));
  // The printed boxes add up: the charge is the printed total less the printed amount.
  f.financeCharge = RoundToCents(f.totalOfPayments - f.amountFinanced);
  if (loan.extended) {
    const AmzOptions& o = loan.options;
    f.paymentsVary = ValidMonth(o.interestOnlyUntil) || o.HasTarget() || !o.changes.empty();
    f.extraPayments = !o.balloons.empty() || o.seriesCount > 0;
  }
  return f;
}

std::vector<std::string> AprReportLines(const AmzLoan& loan, const AprReportFigures& f) {
  std::vector<std::string> lines;
  const std::string stars(kBoxWidth, '*');
  lines.push_back(stars);
  for (std::string_view row : kBoxHeading) lines.emplace_back(row);
  std::string values(kBlankBoxRow);
  Put(values, kAprColumn, FormatPercent(f.apr.apr * 100, kAprWidth));
  Put(values, kChargeColumn, FormatCurrency(f.financeCharge, kAmountWidth, true));
  Put(values, kFinancedColumn, FormatCurrency(f.amountFinanced, kAmountWidth, true));
  Put(values, kTotalColumn, FormatCurrency(f.totalOfPayments, kAmountWidth, true));
  lines.push_back(values);
  lines.push_back(stars);
  lines.emplace_back();
  lines.push_back("Number of regular payments: " + std::to_string(f.payments));
  lines.push_back("Amount of regular payments: :" + FormatCurrency(f.payment, kAmountWidth, true));
  lines.push_back("When payments are due: " + FrequencyName(loan.perYear) + " beginning " + DateText(loan.first));
  if (f.paymentsVary) lines.emplace_back(kScheduleNoteText);
  if (f.extraPayments) lines.emplace_back(kExtrasNoteText);
  return lines;
}

}  // namespace kvx
