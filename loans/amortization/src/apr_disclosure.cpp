#include "amortization/apr_disclosure.h"

#include <string>
#include <vector>

#include "fincore/calc_flags.h"
#include "fincore/reporter.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_columns.h"
#include "amortization/amz_solve.h"
#include "amortization/amz_table_loan.h"
#include "amortization/apr_report.h"
#include "files/file_places.h"
#include "print/screen_print.h"
#include "tables/table_job.h"
#include "settings/file_lookup.h"
#include "windows/attributes.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_readers.h"
#include "worksheet/cell_store.h"
#include "windows/dialog_window.h"
#include "windows/key_codes.h"
#include "worksheet/screen_entry.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {

namespace {

constexpr AttrPair kReportLook{0x1F, 0x07};
constexpr int kLine = 1;
constexpr double kLeastAmount = 1e-5;
// A printer job or file takes the lines as they are and is written anew.
constexpr TableJobStyle kDisclosureJob{kJobTitle, FileMode::kReplace, TableJobEnding::kCodesThenPageWhenWritten};

std::optional<double> g_scriptApr;

// The loan on the screen, computed values included; false (with its message) when the
// screen holds no loan an APR can describe.
bool ScreenLoan(AmzLoan& loan) {
  if (!ReadAmzTableLoan(loan)) {
    ReportInsufficient("APR");
    return false;
  }
  if (!(loan.amount > kLeastAmount)) {
    ReportCalcError(kAprPositiveAmountMessage);
    return false;
  }
  return true;
}

std::string FilePath(const std::string& name) {
  const std::string dir = WordProcessorDirectory();
  return JoinPath(dir, FindNameIgnoringCase(dir, name).value_or(name));
}

// Sends the lines to the printer or the file; the footer text that says where they went,
// or nullopt when they did not get there (the job showed why).
std::optional<std::string> SendLines(const std::vector<std::string>& lines, const AprOptions& o) {
  const bool printer = o.kind == kToPrinter;
  const std::string path = printer ? PrinterDevice() : FilePath(o.fileName);
  TableJob job(kDisclosureJob);
  if (!job.Open(kAMZ, o.kind, path)) return std::nullopt;
  for (const std::string& line : lines)
    if (!job.Line(line)) break;
  if (!job.Close()) return std::nullopt;
  if (printer) return std::string(kAprSentToPrinterText);
  return std::string(kAprSentToFileText) + "\"" + path + "\".";
}

void ShowReport(const std::vector<std::string>& lines, const std::string& footer) {
  const int top = 4;
  const int bottom = top + static_cast<int>(lines.size()) - 1;
  const uint8_t attr = Pick(kReportLook);
  if (DialogWindow(3, top, 78, bottom, attr, kAprReportTitle, footer)) {
    for (std::size_t k = 0; k < lines.size(); ++k) WriteText(1, static_cast<int>(k) + 1, lines[k], attr);
    GotoXY(1, static_cast<int>(lines.size()));
    NextKeyOrPress();
  }
  CloseWindow();
}

// The points typed in the dialog stay on the screen; the screen's own APR (without the
// report's costs) follows them.
void KeepPoints(AmzLoan& loan, double points) {
  const Cell* shown = FindCell(kAmzTermsBlock, kLine, kAmzPoints);
  if (shown != nullptr && shown->state != CellState::kEmpty && shown->number == points) return;
  WriteNumber(kLine, kAmzPoints, CellState::kInput, points);
  loan.points = points;
  const AprResult apr = ComputeAPR(loan);
  if (apr.usable) WriteNumber(kLine, kAmzApr, CellState::kComputed, apr.apr);
}

// The scripted report: the figures only, kept for the script.
void ScriptedReport() {
  AmzLoan loan;
  if (!ScreenLoan(loan)) return;
  const AprReportFigures f = ComputeAprReport(loan, {loan.points, 0, 0});
  if (!f.apr.converged) {
    ReportCalcError(kAprNotConvergedMessage);
    return;
  }
  g_scriptApr = f.apr.apr * 100;
}

}  // namespace

bool WriteDisclosure(const AmzLoan& loan, const AprOptions& o) {
  ShowPatience();
  const AprReportFigures f = ComputeAprReport(loan, {o.pointsPercent / 100, o.closingCosts, o.extraEachPayment});
  if (!f.apr.converged) {
    ReportCalcError(kAprNotConvergedMessage);
    return false;
  }
  const std::vector<std::string> lines = AprReportLines(loan, f);
  std::string footer(kAprReturnText);
  if (o.kind == kToPrinter || o.kind == kToTextFile) {
    const std::optional<std::string> sent = SendLines(lines, o);
    if (!sent) return false;
    footer = *sent + footer;
  }
  ShowReport(lines, footer);
  return true;
}

void DisclosureOfScreen() {
  AmzLoan loan;
  if (!ScreenLoan(loan)) return;
  // A report always states its points: none shown counts as none charged.
  if (!ReadNumberCell(kLine, kAmzPoints, true).ok) WriteNumber(kLine, kAmzPoints, CellState::kDefault, 0);
  AprOptions& options = TheAprOptions();
  if (!APROptionsDialog(loan, options)) return;
  KeepPoints(loan, options.pointsPercent / 100);
  WriteDisclosure(loan, options);
}

// The report always follows a calculation of the screen as it stands: a value typed since
// the last calculation never meets a payment or APR computed before it.
void APRDisclosure() {
  SetWorksheetFlag(kFlagCalcRequested);
  CalculateAmortization(kScreenCompareApr);
}

bool ScriptedAprDisclosure() {
  g_scriptApr.reset();
  AmzHooks& hooks = TheAmzHooks();
  void (*const screenReport)() = hooks.disclosure;
  hooks.disclosure = &ScriptedReport;
  CalculateAmortization(kScreenCompareApr);
  hooks.disclosure = screenReport;
  return g_scriptApr.has_value() && !CalcStopped();
}

std::optional<double> ScriptedDisclosureApr() { return g_scriptApr; }

void WireAprDisclosure() { TheAmzHooks().disclosure = &DisclosureOfScreen; }

}  // namespace kvx
