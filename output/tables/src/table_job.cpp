#include "tables/table_job.h"

#include <sys/stat.h>

#include "fincore/reporter.h"
#include "fincore/today.h"
#include "files/file_places.h"
#include "print/page_texts.h"
#include "print/printer_check.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "wk1/wk1_screen_layout.h"
#include "text/io_result.h"
#include "worksheet/settings_in_force.h"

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

bool TableJob::Open(ScreenKind screen) {
  const TableOptions& options = TheTableOptions();
  return Open(screen, options.kind, options.path);
}

bool TableJob::Open(ScreenKind screen, DestinationKind kind, const std::string& path,
                    std::vector<std::string> heading) {
  kind_ = kind;
  path_ = path;
  if (kind_ == kToNone) {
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
  const FileMode mode = printer ? FileMode::kReplace : style_.fileMode;
  const bool separate = mode == FileMode::kAppend && HoldsText(path_);
  OpenedDestination dest = OpenDestination(path_, mode, SettingsDirectory(), style_.title);
  if (dest.sink == nullptr) {
    CurrentReporter().Message("Error - cannot open file \"" + path_ + "\".");
    return false;
  }
  sink_ = std::move(dest.sink);
  heading_ = std::move(heading);
  g_heading = &heading_;
  out.sink = sink_.get();
  out.setup = PageSetupFrom(SettingsInForce());
  out.header = LoadHeaderLines();
  out.footer = LoadFooterLines();
  out.dateText = TodayText();
  if (!printer) out.linesOnPage = 0;
  open_ = true;
  ok_ = (!separate || WriteBytes(out, "\r\n\f")) && StartJob(out);
  for (const std::string& line : heading_)
    if (!Line(line)) break;
  return ok_;
}

bool TableJob::DrawsLines() const {
  if (kind_ == kToNone) return true;
  if (kind_ == kToSpreadsheet) return false;
  return SettingsInForce().printerDrawsBoxes != 0;
}

bool TableJob::Line(std::string_view text) {
  if (!ok_ || !open_) return false;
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
  return CloseChannel();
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
  sink_.reset();
  g_heading = nullptr;
  if (finished != io::kOk) {
    CheckIoResult(finished);
    ok_ = false;
  }
  return ok_;
}

}  // namespace kvx
