/*
 * Writes the dated payments of a solved present value problem to the chosen output: screen,
 * printer or file, spreadsheet, or a collected report. MakePvTable asks for the output, gets the
 * lines and opens a TableJob; Produce then walks the lines once, keeping a running subtotal and a
 * grand total, and hands each row to Writer, which deals with the differences between outputs. A
 * writing call that returns false ends the table, and the rows after it are not written. The job
 * has to be open before Produce runs, and the viewer is freed only after the job is gone.
 */
#include "present_value/present_value_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "tables/table_job.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "present_value/present_value_screen.h"
#include "present_value/present_value_table_lines.h"
#include "worksheet/calc_frame.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

// Files and printers indent every line of the table.
constexpr std::string_view kFileIndent = "       ";
// On the screen the table takes the whole screen under its heading.
constexpr int kScreenHeadingRows = 3;
constexpr int kNoPeriodsYet = 0;

// The row methods share one order: collect the row if the job wants it, stop there if the report
// is the output, then try the spreadsheet, and otherwise write text. Collecting comes first
// because a job may collect rows and still write elsewhere.
class Writer {
 public:
  Writer(TableJob& job, bool actuarial)
      : job_(job), actuarial_(actuarial), commas_(SettingsInForce().commas != 0) {}

  // Takes the first valuation without a check when rows are collected, so the list must not be
  // empty; MakePvTable returns early if it is.
  bool Heading(const PvProblem& solved) {
    if (job_.CollectsRows()) {
      TableReport& r = job_.Report();
      r.title = "Present value table";
      r.sheetName = "Present value";
      const PvValuation& v = solved.valuations.front();
      if (v.asOf.Known()) r.terms.push_back({"Values as of", TableValue::Date(v.asOf.date)});
      if (v.value.Known() && !v.infinite) r.terms.push_back({"Total value", TableValue::Amount(v.value.value)});
      using K = TableValueKind;
      // The cells added by Line, Totals and Pod must follow this column order: three columns, or
      // five when the actuarial pair goes in before the value.
      r.columns = {{"Date", K::kDate, ChartUse::kNone, {}}, {"Amount", K::kAmount, ChartUse::kRunningSum, "Payments"}};
      if (actuarial_) {
        r.columns.push_back({"Value if paid", K::kAmount, ChartUse::kNone, {}});
        r.columns.push_back({"Probability", K::kRate, ChartUse::kNone, {}});
      }
      r.columns.push_back({"Value", K::kAmount, ChartUse::kRunningSum, "Present value"});
    }
    if (job_.ToReport()) return true;
    const PvTableHeading h = PvHeading(actuarial_);
    if (job_.ToSpreadsheet()) {
      std::vector<Wk1Cell> titles{Wk1Cell::Heading("Date"), Wk1Cell::Heading("Amount")};
      if (actuarial_) {
        titles.push_back(Wk1Cell::Heading("Valu if Pd"));
        titles.push_back(Wk1Cell::Heading("Actu Prob"));
      }
      titles.push_back(Wk1Cell::Heading("Value"));
      Cells(titles);
      Cells(std::vector<Wk1Cell>(titles.size(), Wk1Cell::Dashes()));
      return true;
    }
    if (job_.ToScreen()) {
      CellBuffer& s = TheConsole().Buffer();
      s.Fill(1, 1, kScreenRows, kScreenCols, ' ', TextAttr());
      s.PutText(1, 1, h.top, TextAttr());
      s.PutText(2, 1, h.bottom, TextAttr());
      // The heading text fills rows 1 and 2; row 3 stays blank and the lines start at row 4.
      TheConsole().SetCursor(kScreenHeadingRows + 1, 1);
      return true;
    }
    // The plain heading has an empty top line, skipped here so that no blank line reaches the file
    // or printer.
    return (h.top.empty() || Text(h.top)) && Text(h.bottom);
  }

  // Only text output uses cumulative, and PvLineText prints it only when the table is not
  // actuarial.
  bool Line(const PvTableLine& l, double cumulative) {
    if (job_.CollectsRows()) {
      std::vector<TableValue> cells{TableValue::Date(l.date), TableValue::Amount(l.payment)};
      if (actuarial_) {
        cells.push_back(TableValue::Amount(l.valueIfPaid));
        cells.push_back(TableValue::Rate(l.probability));
      }
      cells.push_back(TableValue::Amount(l.value));
      job_.Report().Add(TableRowKind::kDetail, std::move(cells));
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      std::vector<Wk1Cell> cells{Wk1Cell::Date(l.date), Wk1Cell::Currency(l.payment)};
      if (actuarial_) {
        cells.push_back(Wk1Cell::Currency(l.valueIfPaid));
        cells.push_back(Wk1Cell::Percent(l.probability));
      }
      cells.push_back(Wk1Cell::Currency(l.value));
      Cells(cells);
      return true;
    }
    return Text(PvLineText(l, cumulative, actuarial_, commas_));
  }

  bool Totals(bool grand, const PvTableSums& sums, bool blankAfter) {
    if (job_.CollectsRows()) {
      std::vector<TableValue> cells{TableValue::Text(grand ? "Grand total" : "Subtotal"), TableValue::Amount(sums.payments)};
      if (actuarial_) {
        cells.push_back(TableValue::Amount(sums.valueIfPaid));
        // The probability of a total comes from its sums, not from averaging the lines: a value of
        // 400 out of 500 if paid gives 0.8.
        cells.push_back(TableValue::Rate(PvProbability(sums.value, sums.valueIfPaid)));
      }
      cells.push_back(TableValue::Amount(sums.value));
      job_.Report().Add(grand ? TableRowKind::kTotal : TableRowKind::kSubtotal, std::move(cells));
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      std::vector<Wk1Cell> cells{Wk1Cell::Label(grand ? "Grand total:" : "Subtotal:"), Wk1Cell::Currency(sums.payments)};
      if (actuarial_) {
        cells.push_back(Wk1Cell::Currency(sums.valueIfPaid));
        cells.push_back(Wk1Cell::Percent(PvProbability(sums.value, sums.valueIfPaid)));
      }
      cells.push_back(Wk1Cell::Currency(sums.value));
      Cells(cells);
      return true;
    }
    if (!Text(PvTotalsText(grand ? "Grand Totals:" : "   Subtotals:", sums, actuarial_, commas_))) return false;
    // The blank line sets a subtotal apart from the detail that follows it; the screen does
    // without.
    return !blankAfter || job_.ToScreen() || Text("");
  }

  // These five cells fit only the actuarial columns, with POD standing under the probability.
  // Produce calls this for no other table.
  bool Pod(double amount, double value) {
    if (job_.CollectsRows()) {
      job_.Report().Add(TableRowKind::kSubtotal, {TableValue::Text("On death"), TableValue::Amount(amount),
                                                  TableValue::Empty(), TableValue::Text("POD"), TableValue::Amount(value)});
    }
    if (job_.ToReport()) return true;
    if (job_.ToSpreadsheet()) {
      Cells({Wk1Cell::Label("On death"), Wk1Cell::Currency(amount), Wk1Cell::Empty(), Wk1Cell::Label("POD"),
             Wk1Cell::Currency(value)});
      return true;
    }
    return Text(PvPodText(amount, value, commas_));
  }

 private:
  // An empty line goes out without the indent, so it carries no trailing spaces.
  bool Text(std::string_view text) {
    if (job_.ToScreen()) return job_.Line(text);
    return job_.Line(text.empty() ? std::string() : std::string(kFileIndent) + std::string(text));
  }
  // The row counter lives in the job and moves on after each write, so headings, lines and totals
  // follow one another without gaps.
  void Cells(const std::vector<Wk1Cell>& cells) {
    WriteWk1Row(job_.Sheet(), job_.row, 0, cells);
    ++job_.row;
  }

  TableJob& job_;
  bool actuarial_;
  bool commas_;
};

// Esc while the table goes to a printer or a file asks whether to stop it.
bool AbortAsked(const TableJob& job) {
  if (job.ToScreen() || !HasConsole() || !TheConsole().EventWaiting()) return false;
  // Reading uses up the waiting event even when it is not Esc, so other keys pressed during output
  // are dropped.
  const InputEvent e = TheConsole().ReadEvent();
  if (e.kind != InputEvent::Kind::kKey || e.key.ch != 27) return false;
  if (CurrentReporter().Question(kPvAbortOutputText) != YesNo::kYes) return false;
  TheTableOptions().cancelled = true;
  return true;
}

// The note covers the bottom row until MakePvTable redisplays the screen. It is flushed at once
// because the rows that follow are not drawn on the console.
void MakingTableNote(const TableJob& job) {
  if (job.ToScreen() || !HasConsole()) return;
  CellBuffer& s = TheConsole().Buffer();
  s.Fill(kScreenRows, 1, kScreenRows, kScreenCols, ' ', TextAttr());
  s.PutText(kScreenRows, 1, kPvMakingTableText, TextAttr());
  TheConsole().Flush();
}

void Produce(const PvProblem& solved, const PvOutcome& outcome, const std::vector<PvTableLine>& lines, TableJob& job) {
  const bool actuarial = solved.life != nullptr;
  Writer w(job, actuarial);
  MakingTableNote(job);
  if (!w.Heading(solved)) return;
  const TableOptions& options = TheTableOptions();
  const SummaryMode mode = ModeOf(options.summary);
  const bool summaries = mode != SummaryMode::kDetailOnly;
  const bool detail = mode != SummaryMode::kSummaryOnly;
  PvTableSums sub, grand;
  bool any = false;
  CalDate previous = lines.empty() ? kEmptyDate : lines.front().date;
  for (const PvTableLine& l : lines) {
    if (AbortAsked(job)) return;
    // The test comes before the line is added, so a subtotal covers the payments up to previous,
    // and the line that opens a new period counts toward the next one. The any flag holds back a
    // subtotal before the first line.
    if (summaries && any && SummaryDue(options.months, previous, l.date)) {
      if (!w.Totals(false, sub, detail)) return;
      sub = PvTableSums{};
    }
    sub.Add(l);
    grand.Add(l);
    any = true;
    previous = l.date;
    // The grand total already holds this line, so values of 90 and 80 show 90 and then 170 as
    // cumulative. In summary-only mode the sums still grow though no line is written.
    if (detail && !w.Line(l, grand.value)) return;
  }
  // No later line closes the last period, so its subtotal is written here. It is left out when
  // both sums are zero, as in a table without lines.
  if (summaries && (sub.payments != 0 || sub.value != 0) && !w.Totals(false, sub, false)) return;
  // The amount on death joins after the last subtotal, so it shows up only in its own row and in
  // the grand total.
  if (actuarial && solved.podAmount != 0) {
    if (!w.Pod(solved.podAmount, outcome.podValue)) return;
    grand.payments += solved.podAmount;
    grand.value += outcome.podValue;
  }
  w.Totals(true, grand, false);
}

// The output options see the finest stream of the screen and its earliest first payment.
void TableFrequency(const PvProblem& solved, CalDate& first, int& perYear) {
  perYear = 0;
  first = CalDate{1, 1, 1};
  bool seen = false;
  // Streams of 12 a year from 2026 and 4 a year from 2025 give 12 and the 2025 date. With no known
  // start at all, the date stays at 1, 1, 1 and the frequency falls back to 12.
  for (const PvStream& s : solved.streams) {
    if (!s.from.Known()) continue;
    perYear = std::max(perYear, s.perYear);
    if (!seen || CompareDates(s.from.date, first) < 0) first = s.from.date;
    seen = true;
  }
  if (perYear == kNoPeriodsYet) perYear = 12;
}

}  // namespace

void MakePvTable(const PvProblem& solved, const PvOutcome& outcome) {
  if (solved.valuations.empty()) return;
  CalDate first;
  int perYear = 12;
  TableFrequency(solved, first, perYear);
  if (!AskTableOutput(first, perYear)) {
    RedisplayScreen(kPVL);
    return;
  }
  const std::vector<PvTableLine> lines = PvTableLines(solved);
  if (TheTableOptions().kind == kToNone) SetUpViewer(kScreenHeadingRows);
  {
    // The inner block ends the job's life before FreeViewer runs. If Open fails nothing is
    // written, but the viewer is still freed and the screen redisplayed.
    TableJob job(kReplacingTableJob);
    if (job.Open(kPVL)) {
      Produce(solved, outcome, lines, job);
      if (job.ToScreen() && !TheTableOptions().cancelled) ViewerEnd();
      // Reached also when Produce stopped early, so a cancelled table closes its job too.
      job.Close();
    }
  }
  FreeViewer();
  RedisplayScreen(kPVL);
}

void WirePresentValueTables() { SetPresentValueTableMaker(&MakePvTable); }

}  // namespace kvx
