#include "amortization/amz_table_rows.h"

#include <cmath>

#include "fincore/dates.h"
#include "fincore/rates.h"
#include "amortization/amz_engine.h"
#include "amortization/amz_solve.h"

namespace kvx {

namespace {

// A payment shown as 0.00.
bool PaysNothing(double paid) { return std::fabs(paid) < kFinalPaymentTolerance; }

bool SameMonth(const CalDate& a, const CalDate& b) { return a.month == b.month && a.year == b.year; }

// The walk's rows. On the last payment date whatever balance is left goes into that
// payment, so the table always ends paid off.
bool ScheduleRows(AmzLoan& loan, std::vector<AmzRow>& rows) {
  const AmzRowSink sink = [&rows](const AmzRow& row) {
    rows.push_back(row);
    return true;
  };
  AmzRun run;
  run.flags = kRunTable;
  run.rule78 = loan.conv.rule78;
  run.fold = true;
  run.sink = &sink;
  // A term counted in payments only ends at the last of them.
  if (!ValidMonth(loan.last) && loan.periods > 0) loan.last = AmzPaymentDate(loan, loan.periods);
  const AmzRunResult r = RunSchedule(loan, run);
  if (r.failed) return false;
  if (!rows.empty() && rows.back().balance != 0) {
    AmzRow& last = rows.back();
    last.payment += last.balance;
    last.principal += last.balance;
    last.balance = 0;
  }
  return true;
}

// Where each rate change's note goes: after the last row on or before its date (the new
// terms begin with the period after it) or, with interest in advance, before the first
// row on or after it. A change the loan never reached has no note.
struct NotePlace {
  std::size_t row = 0;  // index into the schedule's rows
  bool before = false;
  AmzRateNote note;
};

std::vector<NotePlace> PlaceNotes(const AmzLoan& loan, const std::vector<AmzRow>& rows) {
  std::vector<NotePlace> places;
  if (rows.empty()) return places;
  for (const AmzRateChange& c : loan.options.changes) {
    if (!ValidMonth(c.date) || CompareDates(rows.back().date, c.date) <= 0) continue;
    NotePlace p;
    p.note.date = c.date;
    p.note.ratePercent = 100 * RateDisplay(RateColumn::kAmzRate, c.rate, loan.perYear, loan.conv);
    p.note.hasPayment = c.paymentGiven;
    p.note.payment = c.payment;
    if (loan.conv.interestInAdvance) {
      while (p.row < rows.size() && CompareDates(rows[p.row].date, c.date) < 0) ++p.row;
      p.before = true;
    } else {
      while (p.row + 1 < rows.size() && CompareDates(rows[p.row + 1].date, c.date) <= 0) ++p.row;
      p.before = CompareDates(rows[p.row].date, c.date) > 0;
    }
    places.push_back(p);
  }
  return places;
}

// The running values of the table: the interest to date and the sums of the summary
// period under way.
class TableLayout {
 public:
  TableLayout(const AmzTableChoice& choice, AmzTable& table)
      : mode_(ModeOf(choice.summary)), months_(choice.months), table_(table) {}

  void Row(AmzTableRow row) {
    interestToDate_ += row.interest;
    row.interestToDate = interestToDate_;
    period_.paid += row.paid;
    period_.interest += row.interest;
    period_.principal += row.principal;
    period_.number = row.number;
    period_.date = row.date;
    period_.balance = row.balance;
    period_.interestToDate = interestToDate_;
    open_ = true;
    if (mode_ == SummaryMode::kSummaryOnly) return;
    AmzTableLine line;
    line.row = row;
    line.zeroPayment = PaysNothing(row.paid);
    table_.lines.push_back(line);
  }

  void Note(const AmzRateNote& note) {
    AmzTableLine line;
    line.kind = AmzTableLineKind::kNote;
    line.note = note;
    table_.lines.push_back(line);
  }

  // After the row dated `date`: a summary period ends with the last period of a month in
  // the set. The table's end closes the period a summary-only table still owes.
  void PeriodEnd(const CalDate& date, const CalDate* next) {
    if (mode_ == SummaryMode::kDetailOnly || !open_) return;
    const bool monthEnds = next == nullptr || !SameMonth(date, *next);
    const bool ends = (monthEnds && InMonthSet(months_, date.month)) ||
                      (next == nullptr && mode_ == SummaryMode::kSummaryOnly);
    if (!ends) return;
    AmzTableLine line;
    line.kind = mode_ == SummaryMode::kSummaryOnly ? AmzTableLineKind::kSummaryRow : AmzTableLineKind::kSubtotal;
    line.row = period_;
    table_.lines.push_back(line);
    period_ = AmzTableRow{};
    open_ = false;
  }

  double InterestToDate() const { return interestToDate_; }

 private:
  SummaryMode mode_;
  MonthSet months_;
  AmzTable& table_;
  double interestToDate_ = 0;
  AmzTableRow period_;
  bool open_ = false;
};

}  // namespace

bool AmzTable::FinalDiffers() const {
  return !extended && std::fabs(finalPayment - regularPayment) > kFinalPaymentTolerance;
}

double SettlementCharge(const AmzLoan& loan) { return PrepaidInterest(loan) + loan.points * loan.amount; }

bool BuildAmzTable(AmzLoan& loan, const AmzTableChoice& choice, AmzTable& table) {
  table = AmzTable{};
  table.extended = loan.extended;
  table.rule78 = Rule78Divides(loan);
  table.amount = loan.amount;
  table.regularPayment = loan.payment;
  table.payments = loan.periods;

  std::vector<AmzRow> rows;
  if (!ScheduleRows(loan, rows)) return false;
  const std::vector<NotePlace> notes = PlaceNotes(loan, rows);

  TableLayout layout(choice, table);
  const double settlement = SettlementCharge(loan);
  if (PrepaidInterest(loan) > 0 || loan.points > 0) {
    AmzTableRow zero;
    zero.date = loan.loanDate;
    zero.paid = zero.interest = settlement;
    zero.balance = loan.amount;
    layout.Row(zero);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (const NotePlace& n : notes)
      if (n.row == k && n.before) layout.Note(n.note);
    const AmzRow& r = rows[k];
    AmzTableRow row;
    row.number = r.number;
    row.date = r.date;
    row.paid = r.payment;
    row.interest = r.interest;
    row.principal = r.principal;
    row.balance = r.balance;
    layout.Row(row);
    for (const NotePlace& n : notes)
      if (n.row == k && !n.before) layout.Note(n.note);
    layout.PeriodEnd(r.date, k + 1 < rows.size() ? &rows[k + 1].date : nullptr);
  }
  table.totalInterest = layout.InterestToDate();
  if (!rows.empty()) table.finalPayment = rows.back().payment;
  return true;
}

}  // namespace kvx
