/*
 * Lists a computed ledger to the screen, a printer, a text or spreadsheet file, or a structured
 * report. LedgerTable asks for the options, opens the job and lets Produce walk the rows once,
 * keeping period sums, the last rate noted and the running interest. Produce decides what is due
 * and when; Writer gives each heading, row, note, subtotal and total the form its destination
 * needs. A false result from Writer ends the listing at once, but the job is still closed.
 */
#include "arbitrary/rbt_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "fincore/dates.h"
#include "arbitrary/rbt_calc.h"
#include "arbitrary/rbt_table_rows.h"
#include "tables/table_job.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

// The table's heading takes rows 11 and 12, under the origination; its lines run below.
constexpr int kHeadingRow = 11;
constexpr int kFirstTableRow = 13;
constexpr int kLastTableRow = kScreenRows - 1;
// Rows shown on the screen while the table goes elsewhere, when it has more than fit.
constexpr int kPreviewRows = 6;

// What the table writes, to whichever destination the job has.
class Writer {
 public:
  // The comma setting is read once here, so the whole table is written in one style.
  Writer(TableJob& job, RbtTableLayout layout, bool exempt)
      : job_(job), layout_(layout), exempt_(exempt), commas_(SettingsInForce().commas != 0) {}

  bool Heading(const RbtOrigination& o) {
    // Collecting rows and writing output are separate steps: a job that collects rows but is not a
    // report fills the report and then goes on to its own destination. The other Writer methods
    // follow the same pattern.
    if (job_.CollectsRows()) {
      TableReport& r = job_.Report();
      r.title = "Arbitrary loan table";
      r.sheetName = "Arbitrary loan";
      r.terms = {{"Amount borrowed", TableValue::Amount(o.amount)}, {"Loan date", TableValue::Date(o.date)},
                 {"Annual rate", TableValue::Rate(o.rate)}};
      using K = TableValueKind;
      // The order of these columns is a contract with Row, Subtotal and End, which fill their
      // cells by position. The exempt portion comes last, so rows without it stay aligned.
      r.columns = {{"Date", K::kDate, ChartUse::kNone, {}},
                   {"Payment", K::kAmount, ChartUse::kNone, {}},
                   {"Rate", K::kRate, ChartUse::kNone, {}},
                   {"Interest", K::kAmount, ChartUse::kRunningSum, "Interest paid"},
                   {"Special charges", K::kAmount, ChartUse::kNone, {}},
                   {"Principal", K::kAmount, ChartUse::kRunningSum, "Principal repaid"},
                   {"New balance", K::kAmount, ChartUse::kLevel, "Balance"}};
      if (exempt_) r.columns.push_back({"Exempt portion", K::kAmount, ChartUse::kNone, {}});
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      const Wk1Cell blank = Wk1Cell::Empty();
      std::vector<Wk1Cell> top{blank, blank, Wk1Cell::Heading("Loan"), Wk1Cell::Heading("Interest"),
                               Wk1Cell::Heading("Special"), Wk1Cell::Heading("Principal"), blank};
      std::vector<Wk1Cell> bottom{Wk1Cell::Heading("Date"), Wk1Cell::Heading("Payment"),
                                  Wk1Cell::Heading("Rate"), Wk1Cell::Heading("since last"),
                                  Wk1Cell::Heading("charges"), Wk1Cell::Heading("portion"),
                                  Wk1Cell::Heading("New Balance")};
      if (exempt_) {
        top.push_back(Wk1Cell::Heading("Exempt"));
        bottom.push_back(Wk1Cell::Heading("Portion"));
      }
      const std::vector<Wk1Cell> dashes(bottom.size(), Wk1Cell::Dashes());
      Cells(top);
      Cells(bottom);
      Cells(dashes);
      return true;
    }
    if (job_.ToScreen()) {
      const RbtHeading h = RbtScreenHeading(layout_);
      CellBuffer& s = TheConsole().Buffer();
      // Clears from row 9 down, which leaves the origination above in view.
      s.Fill(kHeadingRow - 2, 1, kScreenRows, kScreenCols, ' ', TextAttr());
      s.PutText(kHeadingRow, 1, h.top, TextAttr());
      s.PutText(kHeadingRow + 1, 1, h.bottom, TextAttr());
      TheConsole().SetCursor(kFirstTableRow, 1);
      return true;
    }
    const RbtHeading h = RbtFileHeading(layout_);
    return job_.Line(h.top) && job_.Line(h.bottom);
  }

  bool Row(const RbtTableRow& r) {
    if (job_.CollectsRows()) {
      std::vector<TableValue> cells{TableValue::Date(r.date),        TableValue::Amount(r.payment),
                                    TableValue::Rate(r.rate),        TableValue::Amount(r.interest),
                                    TableValue::Amount(r.special),   TableValue::Amount(r.principal),
                                    TableValue::Amount(r.newBalance)};
      if (exempt_) cells.push_back(TableValue::Amount(r.exempt));
      // `cells` is moved from here; the spreadsheet branch builds its own list.
      job_.Report().Add(TableRowKind::kDetail, std::move(cells));
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      std::vector<Wk1Cell> cells{Wk1Cell::Date(r.date), Wk1Cell::Currency(r.payment), Wk1Cell::Percent(r.rate),
                                 Wk1Cell::Currency(r.interest), Wk1Cell::Currency(r.special),
                                 Wk1Cell::Currency(r.principal), Wk1Cell::Currency(r.newBalance)};
      if (exempt_) cells.push_back(Wk1Cell::Currency(r.exempt));
      Cells(cells);
      return true;
    }
    const std::string text = RbtRowText(layout_, r, commas_);
    // The text is built in the file form for both cases, and the screen only adds its frame around
    // it.
    return job_.Line(job_.ToScreen() ? RbtScreenRow(text) : text);
  }

  bool Note(const CalDate& date, double rate) {
    const std::string text = RbtRateNote(date, rate, job_.DrawsLines());
    if (job_.CollectsRows()) {
      // The report gets the rate change twice: as a note among the rows and as a mark tied to the
      // date.
      job_.Report().Note(text);
      job_.Report().Mark(date, "Rate change");
    }
    if (job_.ToReport()) return true;
    if (!job_.ToSpreadsheet()) return job_.Line(text);
    // The note stands as a label two rows below its line.
    ++job_.row;
    Cells({Wk1Cell::Label(text)});
    return true;
  }

  // Principal is payments less interest, as in the detail rows, so charges are not taken off:
  // payments of 300 with interest of 25 show 275. The empty cell keeps the amounts clear of the
  // rate column.
  bool Subtotal(const RbtSums& sums) {
    if (job_.CollectsRows()) {
      job_.Report().Add(TableRowKind::kSubtotal,
                        {TableValue::Text("Subtotal"), TableValue::Amount(sums.payments), TableValue::Empty(),
                         TableValue::Amount(sums.interest), TableValue::Amount(sums.special),
                         TableValue::Amount(sums.payments - sums.interest)});
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      Cells({Wk1Cell::Label("Subtotal:"), Wk1Cell::Currency(sums.payments), Wk1Cell::Empty(),
             Wk1Cell::Currency(sums.interest), Wk1Cell::Currency(sums.special),
             Wk1Cell::Currency(sums.payments - sums.interest)});
      return true;
    }
    return job_.Line(kRbtRuleLine) && job_.Line(RbtSubtotalText(layout_, sums, commas_));
  }

  // Needs a ledger with at least one row, which LedgerTable checks. Payments follow from the
  // balance rule instead of being summed: an amount of 1000, interest and charges of 13.33 and a
  // last balance of 913.33 give payments of 100 and principal of 86.67.
  bool End(const RbtLedger& ledger, double interestAndCharges) {
    const double amount = ledger.origination.amount;
    const RbtRow& last = ledger.rows.back();
    if (job_.CollectsRows()) {
      TableReport& r = job_.Report();
      // The interest cell here includes the special charges, so the charges column is left empty
      // and they do not appear twice.
      r.Add(TableRowKind::kTotal, {TableValue::Text("Total"), TableValue::Amount(amount + interestAndCharges - last.newBalance),
                                   TableValue::Empty(), TableValue::Amount(interestAndCharges), TableValue::Empty(),
                                   TableValue::Amount(amount - last.newBalance), TableValue::Amount(last.newBalance)});
      const std::string remaining = RbtRemainingText(last.date, last.newBalance, commas_);
      if (!remaining.empty()) r.Note(remaining);
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      // Leaves one blank row between the listing and the totals.
      ++job_.row;
      Cells({Wk1Cell::Label("Total payments:"), Wk1Cell::Currency(amount + interestAndCharges - last.newBalance),
             Wk1Cell::Label("Principal:"), Wk1Cell::Currency(amount - last.newBalance),
             Wk1Cell::Label("Interest:"), Wk1Cell::Currency(interestAndCharges)});
      // The text serves only as the test of whether a balance remains; the date and amount go into
      // cells of their own.
      const std::string remaining = RbtRemainingText(last.date, last.newBalance, commas_);
      if (!remaining.empty())
        Cells({Wk1Cell::Label("Remaining loan balance as of"), Wk1Cell::Date(last.date),
               Wk1Cell::Currency(last.newBalance)});
      return true;
    }
    if (!job_.Line(kRbtRuleLine) || !job_.Line(RbtTotalsText(amount, interestAndCharges, last.newBalance, commas_)))
      return false;
    const std::string remaining = RbtRemainingText(last.date, last.newBalance, commas_);
    return remaining.empty() || job_.Line(remaining);
  }

 private:
  // Spreadsheet rows all pass through here and start at column 0. The shared row counter moves on
  // after each, so an extra increment elsewhere leaves a blank row.
  void Cells(const std::vector<Wk1Cell>& cells) {
    WriteWk1Row(job_.Sheet(), job_.row, 0, cells);
    ++job_.row;
  }

  TableJob& job_;
  RbtTableLayout layout_;
  bool exempt_;
  bool commas_;
};

// Esc typed while the table goes to a printer or a file stops it; other keys are read and
// dropped. On the screen the viewer reads the keys.
bool StoppedByKey(const TableJob& job) {
  // An event is read only when one is waiting, so the output never pauses for the keyboard. Each
  // call takes at most one event.
  if (job.ToScreen() || !HasConsole() || !TheConsole().EventWaiting()) return false;
  const InputEvent e = TheConsole().ReadEvent();
  if (e.kind == InputEvent::Kind::kKey && e.key.ch == 27) {
    // The flag outlives this call: LedgerTable reads it to leave out the closing prompt.
    TheTableOptions().cancelled = true;
    return true;
  }
  return false;
}

// While the table goes elsewhere the screen shows its first rows under the heading.
void Preview(RbtTableLayout layout, const std::vector<RbtTableRow>& rows) {
  if (!HasConsole()) return;
  CellBuffer& s = TheConsole().Buffer();
  const RbtHeading h = RbtScreenHeading(layout);
  s.Fill(kHeadingRow - 2, 1, kScreenRows, kScreenCols, ' ', TextAttr());
  s.PutText(kHeadingRow, 1, h.top, TextAttr());
  s.PutText(kHeadingRow + 1, 1, h.bottom, TextAttr());
  const int room = kLastTableRow - kFirstTableRow + 1;
  const bool cut = static_cast<int>(rows.size()) > room;
  // On a screen of 25 rows the lines would run from 13 to 24, so 12 fit. A table of 12 rows is
  // shown whole; one of 13 shows 6 and then the dots.
  const int shown = cut ? kPreviewRows : static_cast<int>(rows.size());
  const bool commas = SettingsInForce().commas != 0;
  for (int i = 0; i < shown; ++i)
    s.PutText(kFirstTableRow + i, 1, RbtScreenRow(RbtRowText(layout, rows[static_cast<size_t>(i)], commas)), TextAttr());
  if (cut) s.PutText(kFirstTableRow + shown, 1, "...", TextAttr());
  TheConsole().Flush();
}

// The date the summary periods are counted from.
CalDate FirstPeriod(const RbtLedger& ledger) {
  const RbtOrigination& o = ledger.origination;
  if (MethodHasSchedule(o.method) && ValidMonth(o.schedule.first)) return o.schedule.first;
  for (const RbtRow& r : ledger.rows)
    if (r.line == 1) return r.date;
  return ledger.rows.front().date;
}

void Produce(const RbtLedger& ledger, TableJob& job) {
  const TableOptions& options = TheTableOptions();
  const bool includeZero = SettingsInForce().includeZeroPayments != 0;
  const RbtTableLayout layout = RbtLayoutFor(ledger.origination.method, ledger.allChargesZero);
  const std::vector<RbtTableRow> rows = RbtTableRows(ledger, includeZero);
  Writer w(job, layout, MethodShowsExempt(ledger.origination.method));
  if (!job.ToScreen()) Preview(layout, rows);
  if (!w.Heading(ledger.origination)) return;

  const SummaryMode mode = ModeOf(options.summary);
  const bool summaries = mode != SummaryMode::kDetailOnly;
  const bool detail = mode != SummaryMode::kSummaryOnly;
  RbtSums period;
  bool periodHasRows = false;
  RbtTableRow lastOfPeriod;
  // Ends the current summary period: writes what the mode asks for, then clears the sums even if
  // nothing was written. False means the output failed and the listing must stop.
  const auto closePeriod = [&]() {
    bool ok = true;
    // A period whose payments sum to zero gets no subtotal here, though its interest still counts
    // in the loan's totals.
    if (mode == SummaryMode::kDetailAndSummary && period.payments != 0) ok = w.Subtotal(period);
    if (mode == SummaryMode::kSummaryOnly && periodHasRows) {
      // The summary row takes its date, rate, new balance and exempt portion from the period's
      // last row, and its flows from the sums. Two payments of 100 with interest of 8 and 7 show
      // payment 200, interest 15 and principal 185.
      RbtTableRow r = lastOfPeriod;
      r.payment = period.payments;
      r.interest = period.interest;
      r.special = period.special;
      r.principal = period.payments - period.interest;
      ok = w.Row(r);
    }
    period = RbtSums{};
    periodHasRows = false;
    return ok;
  };

  CalDate previousDate = FirstPeriod(ledger);
  double previousRate = ledger.origination.rate;
  double interestAndCharges = 0;
  for (const RbtTableRow& r : rows) {
    if (StoppedByKey(job)) return;
    // Tested before the row is added, so the row that crosses the boundary opens the new period.
    // The periodHasRows test keeps the first row from closing an empty one.
    if (summaries && periodHasRows && SummaryDue(options.months, previousDate, r.date) && !closePeriod()) return;
    // Off the screen, a row with no payment is left out unless zero payments are wanted. Only the
    // writing is skipped: its interest still enters the sums below.
    const bool sent = job.ToScreen() || r.payment != 0 || includeZero;
    if (detail && sent && !w.Row(r)) return;
    if (r.line != 0) {
      // The note follows its row, since the new rate applies from that date on. The last line gets
      // none, as no later line accrues at its rate. Skipped dates are passed over, so they neither
      // raise a note nor change the rate compared.
      if (detail && r.line < ledger.lines && RbtRateChanged(r.rate, previousRate) && !w.Note(r.date, r.rate)) return;
      previousRate = r.rate;
    }
    period.Add(r);
    periodHasRows = true;
    lastOfPeriod = r;
    previousDate = r.date;
    // Counted for every row, written or not, because End derives the total payments from this sum.
    interestAndCharges += r.interest + r.special;
  }
  // The last period has no following row to close it, so it is closed here, ahead of the totals.
  if (summaries && !closePeriod()) return;
  w.End(ledger, interestAndCharges);
}

}  // namespace

void LedgerTable(const RbtLedger& ledger) {
  if (ledger.rows.empty()) return;
  const RbtOrigination& o = ledger.origination;
  // Methods without a schedule have no payment frequency in use, so the options are asked as for
  // 12 periods a year.
  const int perYear = MethodHasSchedule(o.method) ? o.schedule.perYear : 12;
  if (!AskTableOutput(FirstPeriod(ledger), perYear)) {
    RedisplayScreen(kRBT);
    return;
  }
  {
    // The inner block ends the job's life before the prompt is shown and the screen is painted
    // again.
    TableJob job(kReplacingTableJob);
    if (job.Open(kRBT)) {
      Produce(ledger, job);
      // Runs even when Produce stopped early, so a cancelled table is closed as well.
      job.Close();
    }
  }
  // After a cancel there is no wait for a key; the worksheet comes straight back.
  if (HasConsole() && !TheTableOptions().cancelled) ShowMessageWithTools(kRbtTableEndPrompt, false);
  FreeViewer();
  RedisplayScreen(kRBT);
}

// Until this has run, LedgerTableCommand calculates the ledger but shows no table.
void WireRbtTables() { TheRbtHooks().table = &LedgerTable; }

}  // namespace kvx
