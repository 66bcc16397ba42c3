/*
 * Fills a TableReport with typed values, leaving the formatting of amounts and dates to whoever
 * presents it. The title, terms and columns are set first, then one call per table line adds a row
 * or a note, and the total closes the report. Values are matched to columns by position alone, so
 * the column list and the row builders must change together.
 */
#include "amortization/amz_table_report.h"

#include "fincore/dates.h"
#include "fincore/rates.h"
#include "amortization/amz_table_text.h"
#include "text/number_format.h"

namespace kvx {

namespace {

// The caller supplies the first two cells, which differ by kind of row; the other five follow the
// column order set in StartAmzReport.
std::vector<TableValue> Values(TableValue number, TableValue first, const AmzTableRow& r) {
  return {std::move(number), std::move(first), TableValue::Amount(r.paid), TableValue::Amount(r.interest),
          TableValue::Amount(r.principal), TableValue::Amount(r.balance), TableValue::Amount(r.interestToDate)};
}

}  // namespace

void StartAmzReport(TableReport& report, const AmzLoan& loan, const AmzTable& table) {
  report.title = table.rule78 ? "Rule of 78 amortization schedule" : "Amortization schedule";
  report.sheetName = "Amortization";
  report.terms.push_back({"Amount borrowed", TableValue::Amount(loan.amount)});
  if (ValidMonth(loan.loanDate)) report.terms.push_back({"Loan date", TableValue::Date(loan.loanDate)});
  // loan.rate is in its working form, so it is converted for display under the loan's own
  // conventions.
  report.terms.push_back({"Annual rate", TableValue::Rate(RateDisplay(RateColumn::kAmzRate, loan.rate, loan.perYear, loan.conv))});
  report.terms.push_back({"Payments per year", TableValue::Count(loan.perYear)});
  report.terms.push_back({"Number of payments", TableValue::Count(loan.periods)});
  report.terms.push_back({"First payment", TableValue::Date(loan.first)});
  report.terms.push_back({"Regular payment", TableValue::Amount(table.regularPayment)});
  if (loan.points > 0) report.terms.push_back({"Points", TableValue::Rate(loan.points)});

  using K = TableValueKind;
  // Interest and principal are amounts per period and are charted as running sums; the balance is
  // already a level.
  report.columns = {{"No.", K::kCount, ChartUse::kNone, {}},
                    {"Date", K::kDate, ChartUse::kNone, {}},
                    {"Payment", K::kAmount, ChartUse::kNone, {}},
                    {"Interest", K::kAmount, ChartUse::kRunningSum, "Interest paid"},
                    {"Principal", K::kAmount, ChartUse::kRunningSum, "Principal repaid"},
                    {"Balance", K::kAmount, ChartUse::kLevel, "Balance"},
                    {"Interest to date", K::kAmount, ChartUse::kNone, {}}};
  for (const AmzRateChange& c : loan.options.changes) report.Mark(c.date, "Rate change");
  for (const AmzBalloon& b : loan.options.balloons) report.Mark(b.date, "Balloon");
}

void AddAmzReportLine(TableReport& report, const AmzTableLine& line, bool commas) {
  switch (line.kind) {
    case AmzTableLineKind::kRow:
      report.Add(TableRowKind::kDetail, Values(TableValue::Count(line.row.number), TableValue::Date(line.row.date), line.row));
      break;
    // A summary row stands for a whole period, so its number cell is empty.
    case AmzTableLineKind::kSummaryRow:
      report.Add(TableRowKind::kDetail, Values(TableValue::Empty(), TableValue::Date(line.row.date), line.row));
      break;
    case AmzTableLineKind::kSubtotal:
      report.Add(TableRowKind::kSubtotal, Values(TableValue::Empty(), TableValue::Text("Subtotal"), line.row));
      break;
    // The false asks for a plain "---->" arrow instead of box characters.
    case AmzTableLineKind::kNote: report.Note(AmzNoteText(line.note, commas, false)); break;
  }
}

void EndAmzReport(TableReport& report, const AmzTable& table, bool commas) {
  // Five values for seven columns: a balance and an interest to date have no total.
  report.Add(TableRowKind::kTotal,
             {TableValue::Empty(), TableValue::Text("Total"), TableValue::Amount(table.TotalPayments()),
              TableValue::Amount(table.totalInterest), TableValue::Amount(table.amount)});
  if (table.FinalDiffers()) {
    // The amount is padded to 20 characters and then stripped, so 512.30 loses its 14 leading
    // blanks and follows the label directly.
    std::string amount = FormatCurrency(table.finalPayment, 20, commas);
    amount.erase(0, amount.find_first_not_of(' '));
    report.Note(std::string(kFinalPaymentLabel) + amount);
  }
}

}  // namespace kvx
