#include "tables/table_job.h"

#include <sys/stat.h>

#include "fincore/reporter.h"
#include "fincore/today.h"
#include "tables/csv_table.h"
#include "files/file_places.h"
#include "files/output_file.h"
#include "print/page_texts.h"
#include "tables/pdf_table.h"
#include "print/printer_check.h"
#include "tables/svg_chart.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "wk1/wk1_screen_layout.h"
#include "tables/xlsx_table.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"
#include "print/ports_place.h"

namespace kvx {

namespace {

// The heading a new page repeats; the viewer's page hook is a plain function.
const std::vector<std::string>* g_heading = nullptr;

bool HeadingOnNewPage() {
  OutputChannel& out = TheOutput();
  if (!NextPage(out)) return false;
  if (g_heading != nullptr)
    for (const std::string& line : *g_heading)
      if (!PrintLine(out, line)) return false;
  return true;
}

// A table added to a file that holds something already starts on a page of its own.
bool HoldsText(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

}  // namespace

TableJob::~TableJob() {
  Close();
  if (TheViewer().chart == &report_) TheViewer().chart = nullptr;
}

bool TableJob::Open(ScreenKind screen) {
  const TableOptions& options = TheTableOptions();
  return Open(screen, options.kind, options.path);
}

bool TableJob::Open(ScreenKind screen, DestinationKind kind, const std::string& path,
                    std::vector<std::string> heading) {
  kind_ = kind;
  path_ = path;
  if (CollectsRows()) {
    report_ = TableReport{};
    report_.dateText = TodayText();
    if (kind_ == kToNone) TheViewer().chart = &report_;
    open_ = true;
    return true;
  }
  if (kind_ == kToSpreadsheet) {
    if (!WriteScreenWk1(sheet_, screen)) return false;
    row = sheet_.nextRow + 1;
    open_ = true;
    return true;
  }
  OutputChannel& out = TheOutput();
  out.kind = kind_;
  const bool printer = kind_ == kToPrinter;
  if (printer && CheckPrinter().ch == 27) return false;
  // Tables of several worksheets into one file follow each other in it.
  const FileMode mode = printer                            ? FileMode::kReplace
                        : TheTableOptions().appendToFile ? FileMode::kAppend
                                                         : style_.fileMode;
  const bool separate = mode == FileMode::kAppend && HoldsText(path_);
  out.setup = PageSetupFrom(SettingsInForce());
  OpenedDestination dest =
      OpenDestination(path_, mode, PortsDirectory(), style_.title, printer && HoldsCodes(out.setup));
  if (dest.sink == nullptr) {
    CurrentReporter().Message(OpenFailureText(path_, dest));
    return false;
  }
  sink_ = std::move(dest.sink);
  heading_ = std::move(heading);
  g_heading = &heading_;
  out.sink = sink_.get();
  out.form = dest.form;
  out.header = LoadHeaderLines();
  out.footer = LoadFooterLines();
  out.dateText = TodayText();
  if (!printer) out.linesOnPage = 0;
  open_ = true;
  ok_ = (!separate || WriteBytes(out, std::string(LineEnd(out.form)) + '\f')) && StartJob(out);
  for (const std::string& line : heading_)
    if (!Line(line)) break;
  return ok_;
}

bool TableJob::DrawsLines() const {
  if (kind_ == kToNone) return true;
  if (kind_ == kToSpreadsheet || IsReportKind(kind_)) return false;
  return SettingsInForce().printerDrawsBoxes != 0;
}

bool TableJob::Line(std::string_view text) {
  if (!ok_ || !open_) return false;
  if (IsReportKind(kind_)) return true;  // the rows come as data
  if (!LineRoom(1, heading_.empty() ? nullptr : &HeadingOnNewPage)) return ok_ = false;
  if (kind_ == kToNone) {
    ViewerLine(text);
    return true;
  }
  if (!PrintLine(TheOutput(), text)) {
    TheTableOptions().cancelled = true;
    ok_ = false;
  }
  return ok_;
}

bool TableJob::Close() {
  if (!open_) return ok_;
  open_ = false;
  if (kind_ == kToSpreadsheet) {
    if (ok_ && !FinishWk1(sheet_, path_)) ok_ = false;
    if (!ok_) TheTableOptions().cancelled = true;
    return ok_;
  }
  if (kind_ == kToNone) return ok_;
  if (IsReportKind(kind_)) return WriteReport();
  return CloseChannel();
}

// The file is made whole in memory and put in place in one step, also after a stop: the
// rows written so far make a complete file that says it was stopped.
bool TableJob::WriteReport() {
  const bool stopped = TheTableOptions().cancelled || !ok_;
  report_.stopped = stopped;
  if (stopped && kind_ != kToPdfFile) report_.Note("Stopped before the end of the table.");
  // A global table run adds each worksheet's table to the same file: the tables written to
  // it so far in the run come first.
  static std::vector<TableReport> run;
  static std::string runPath;
  if (!TheTableOptions().appendToFile || runPath != path_) run.clear();
  runPath = path_;
  run.push_back(report_);
  std::string bytes;
  switch (kind_) {
    case kToCsvFile: bytes = CsvTablesText(run); break;
    case kToXlsxFile: bytes = XlsxTablesBytes(run); break;
    default: bytes = NamesSvgFile(path_) ? SvgChartText(report_) : PdfTablesBytes(run, PaperOfLocale()); break;
  }
  if (!WriteOutputFile(path_, bytes)) {
    TheTableOptions().cancelled = true;
    return ok_ = false;
  }
  if (stopped) CurrentReporter().Message(kTableStoppedText);
  return ok_;
}

bool TableJob::CloseChannel() {
  OutputChannel& out = TheOutput();
  if (style_.ending == TableJobEnding::kPageThenCodes) {
    bool ended = true;
    if (kind_ == kToPrinter && out.setup.pageLength > 0) {
      // After a stop the last page still comes out, but the user who just stopped is not
      // asked once more to go on to the next page.
      const bool pause = out.setup.pauseAfterPage;
      if (!ok_) out.setup.pauseAfterPage = false;
      ended = PageBreak(out);
      out.setup.pauseAfterPage = pause;
    }
    ok_ = ended && SendCodes(out, out.setup.resetBytes) && ok_;
  } else if (ok_) {
    ok_ = SendCodes(out, out.setup.resetBytes) && PageBreak(out);
  }
  const int finished = sink_->Finish();
  out.sink = nullptr;
  if (finished != io::kOk) ReportFinishFailure(*sink_, finished);
  sink_.reset();
  g_heading = nullptr;
  if (finished != io::kOk) ok_ = false;
  return ok_;
}

}  // namespace kvx
