/*
 * Sends a table line by line to the viewer, or to a printer or file through the shared output
 * channel, and can instead prepare a spreadsheet that is written at the end. The destination is
 * chosen once, on opening, and the later calls follow it. A failure is remembered: further lines
 * are refused, but closing is still needed to release what was opened.
 */
#include "values/present_value_table_job.h"

#include <string>

#include "console/console.h"
#include "fincore/reporter.h"
#include "fincore/today.h"
#include "output/file_places.h"
#include "output/page_texts.h"
#include "output/print_destination.h"
#include "output/printer_check.h"
#include "output/screen_print.h"
#include "output/table_options.h"
#include "output/table_viewer.h"
#include "output/wk1_screen_layout.h"
#include "worksheet/io_result.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

bool PvTableJob::Open(ScreenKind screen) {
  const TableOptions& options = TheTableOptions();
  kind_ = options.kind;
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
  // Esc at the printer check gives up before any destination is opened.
  if (kind_ == kToPrinter && CheckPrinter().ch == 27) return false;
  // The options dialog asked before an existing file is overwritten.
  OpenedDestination dest = OpenDestination(options.path, FileMode::kReplace, SettingsDirectory(), kJobTitle);
  if (dest.sink == nullptr) {
    CurrentReporter().Message("Error - cannot open file \"" + options.path + "\".");
    return false;
  }
  sink_ = std::move(dest.sink);
  out.sink = sink_.get();
  out.setup = PageSetupFrom(SettingsInForce());
  out.header = LoadHeaderLines();
  out.footer = LoadFooterLines();
  out.dateText = TodayText();
  // Only the printer carries its line count on from earlier output.
  if (kind_ != kToPrinter) out.linesOnPage = 0;
  // Set before the job starts, so that Close still finishes and releases the sink when StartJob
  // fails.
  open_ = true;
  ok_ = StartJob(out);
  return ok_;
}

bool PvTableJob::DrawsLines() const {
  if (kind_ == kToNone) return true;
  if (kind_ == kToSpreadsheet) return false;
  return SettingsInForce().printerDrawsBoxes != 0;
}

bool PvTableJob::Line(std::string_view text) {
  if (!ok_ || !open_) return false;
  if (!LineRoom(1, nullptr)) return ok_ = false;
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

bool PvTableJob::Close() {
  // A repeated Close changes nothing and gives the stored result.
  if (!open_) return ok_;
  open_ = false;
  if (kind_ == kToSpreadsheet) {
    if (ok_ && !FinishWk1(sheet_, TheTableOptions().path)) ok_ = false;
    if (!ok_) TheTableOptions().cancelled = true;
    return ok_;
  }
  if (kind_ == kToNone) return ok_;
  OutputChannel& out = TheOutput();
  if (ok_) ok_ = SendCodes(out, out.setup.resetBytes) && PageBreak(out);
  // Finish runs even after a failed line, and its own failure also fails the job.
  const int finished = sink_->Finish();
  // The shared channel only borrows the sink, so its pointer is cleared before the sink is
  // destroyed.
  out.sink = nullptr;
  sink_.reset();
  if (finished != io::kOk) {
    CheckIoResult(finished);
    ok_ = false;
  }
  return ok_;
}

}  // namespace kvx
