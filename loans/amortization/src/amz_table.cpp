/*
 * Runs the amortization table from request to closing prompt. The loan is read from the worksheet,
 * the output options are asked for, and the whole table is built in memory before a TableRun
 * starts. The run walks the finished lines once: each is rendered to text, shown in the window and
 * then passed to the chosen destination. Printer and text file reuse the rendered strings, while
 * spreadsheet and report take the line's values. The destination opens before the first line and
 * is closed after the last, also when the run stops midway.
 */
#include "amortization/amz_table.h"

#include <string>
#include <vector>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_table_loan.h"
#include "amortization/amz_table_report.h"
#include "amortization/amz_table_rows.h"
#include "amortization/amz_table_text.h"
#include "amortization/amz_table_wk1.h"
#include "tables/table_job.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"

namespace kvx {

namespace {

constexpr int kLastRow = 24;
constexpr std::string_view kMore = "...";

// One table on its way: the screen window and the destination the options chose.
class TableRun {
 public:
  // The settings are copied once, so commas and zero payments are treated alike for the whole run.
  // The options, loan and table are held by reference and must outlive it.
  TableRun(TableOptions& options, const AmzLoan& loan, const AmzTable& table)
      : options_(options),
        loan_(loan),
        table_(table),
        kind_(options.kind),
        commas_(SettingsInForce().commas != 0),
        includeZero_(SettingsInForce().includeZeroPayments != 0),
        limitScreen_(options.kind != kToNone && table.payments >= kAmzTableManyPayments) {}

  // A destination that does not open ends the run before there is a window to close. From then on
  // each path reaches FinishDestination and CloseWindow.
  void Go() {
    const std::vector<std::string> heading = AmzTableHeading(table_);
    if (!OpenDestination(heading)) return;
    if (kind_ != kToNone) SetUpViewer(TableHeadingRows(kAMZ));
    OpenWindow(1, kAmzTableTop, kScreenCols, kLastRow);
    for (std::size_t k = 0; k < heading.size(); ++k)
      TheConsole().Buffer().PutText(kAmzTableTop + static_cast<int>(k), 1, heading[k], TextAttr());
    TheConsole().SetCursor(kAmzTableTop + static_cast<int>(heading.size()), 1);

    bool going = true;
    for (const AmzTableLine& line : table_.lines) {
      const std::vector<std::string> texts = AmzTableLineText(line, table_.extended, commas_);
      // The order of the && terms matters: a cancelled run neither shows nor sends the line, and a
      // line Show refuses is not sent.
      going = KeepGoing() && Show(texts) && SendOut(line, texts);
      if (!going) break;
    }
    if (going) going = End();
    const bool written = FinishDestination();
    if (going && written) {
      if (kind_ == kToNone) ViewerEnd();
      else ShowMessageWithTools(kTableEndPrompt, false);
    }
    CloseWindow();
  }

 private:
  // The heading goes to a printer or a file with the job (it opens each new page there);
  // the screen window shows it apart.
  bool OpenDestination(const std::vector<std::string>& heading) {
    if (!job_.Open(kAMZ, kind_, options_.path, heading)) return false;
    if (job_.ToSpreadsheet()) wk1Row_ = WriteAmzWk1Heading(job_.Sheet(), job_.row, table_.extended);
    if (job_.CollectsRows()) StartAmzReport(job_.Report(), loan_, table_);
    return true;
  }

  bool FinishDestination() { return job_.Close(); }

  // A key typed while the table runs is read; Esc stops it.
  bool KeepGoing() {
    if (options_.cancelled) return false;
    // At most one event is taken per table line, and anything but Esc is read and dropped.
    if (HasConsole() && TheConsole().EventWaiting()) {
      const InputEvent e = TheConsole().ReadEvent();
      if (e.kind == InputEvent::Kind::kKey && e.key.ch == 27) options_.cancelled = true;
    }
    return !options_.cancelled;
  }

  // The screen window. Sent elsewhere, a long loan shows its first rows and "...".
  bool Show(const std::vector<std::string>& texts) {
    if (kind_ == kToNone) {
      if (!LineRoom(static_cast<int>(texts.size()), nullptr)) return false;
    } else if (limitScreen_ && shown_ >= kAmzTableRowsShown) {
      if (!elided_) ViewerLine(kMore);
      elided_ = true;
      return true;
    }
    ++shown_;
    for (const std::string& t : texts) ViewerLine(t);
    return true;
  }

  bool SendOut(const AmzTableLine& line, const std::vector<std::string>& texts) {
    // A screen-only run fills the report too, and returns before the zero-payment test below, so
    // the report keeps those rows whatever the setting.
    if (kind_ == kToNone) {
      AddAmzReportLine(job_.Report(), line, commas_);
      return true;
    }
    if (line.kind == AmzTableLineKind::kRow && line.zeroPayment && !includeZero_) return true;
    if (kind_ == kToSpreadsheet) {
      wk1Row_ = WriteAmzWk1Line(job_.Sheet(), wk1Row_, line, table_.extended);
      return true;
    }
    if (job_.ToReport()) {
      AddAmzReportLine(job_.Report(), line, commas_);
      return true;
    }
    for (const std::string& t : texts)
      if (!job_.Line(t)) return false;
    return true;
  }

  // The totals go straight to the viewer instead of through Show, so they also appear below the
  // "..." of a shortened table.
  bool End() {
    const std::vector<std::string> texts = AmzTableEndText(table_, commas_);
    if (kind_ == kToNone && !LineRoom(static_cast<int>(texts.size()), nullptr)) return false;
    for (const std::string& t : texts) ViewerLine(t);
    if (kind_ == kToSpreadsheet) wk1Row_ = WriteAmzWk1End(job_.Sheet(), wk1Row_, table_);
    if (job_.CollectsRows()) EndAmzReport(job_.Report(), table_, commas_);
    if (kind_ == kToPrinter || kind_ == kToTextFile)
      for (const std::string& t : texts)
        if (!job_.Line(t)) return false;
    return true;
  }

  TableOptions& options_;
  const AmzLoan& loan_;
  const AmzTable& table_;
  DestinationKind kind_;
  bool commas_, includeZero_, limitScreen_;
  int shown_ = 0;
  bool elided_ = false;
  TableJob job_{kAppendingTableJob};
  // The next free sheet row; each writer returns the row after the last one it wrote.
  int wk1Row_ = 0;
};

}  // namespace

void AmortizationTable() {
  AmzLoan loan;
  if (!ReadAmzTableLoan(loan)) {
    ReportInsufficient("table");
    return;
  }
  const bool accepted = AskTableOutput(loan.first, loan.perYear);
  TableOptions& options = TheTableOptions();
  AmzTable table;
  // The build takes the loan by non-const reference, so the run works with the loan as the build
  // left it.
  if (accepted && BuildAmzTable(loan, AmzTableChoice{options.summary, options.months}, table))
    TableRun(options, loan, table).Go();
  // Reached after a refused dialog or a failed build as well as after a run.
  FreeViewer();
}

void WireAmzTables() { TheAmzHooks().table = &AmortizationTable; }

}  // namespace kvx
