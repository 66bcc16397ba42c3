/*
 * Sends a table, line by line, to the printer or to the end of a file through the shared output
 * channel. Open prepares the channel and prints the heading, Line adds text and Finish closes the
 * destination; the destructor finishes a job left open. The heading is shared state too, so jobs
 * must run one after another.
 */
#include "loans/amz_table_job.h"

#include <sys/stat.h>

#include "fincore/reporter.h"
#include "fincore/today.h"
#include "output/file_places.h"
#include "output/page_texts.h"
#include "output/printer_check.h"
#include "output/table_options.h"
#include "output/table_viewer.h"
#include "worksheet/io_result.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// The heading a new page repeats; the viewer's page hook is a plain function.
const std::vector<std::string>* g_heading = nullptr;

// Prints with PrintLine, not AmzTableJob::Line, which would ask for room again from inside the
// page change.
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

AmzTableJob::~AmzTableJob() {
  if (open_) Finish();
}

bool AmzTableJob::Open(DestinationKind kind, const std::string& path, std::vector<std::string> heading) {
  // Static because g_heading points at it long after Open has returned.
  static std::vector<std::string> kept;
  kept = std::move(heading);
  g_heading = &kept;
  const SettingsRecord& settings = SettingsInForce();
  OutputChannel& out = TheOutput();
  printer_ = kind == kToPrinter;
  out.kind = kind;
  // Esc (27) at the printer check gives up before a destination is opened.
  if (printer_ && CheckPrinter().ch == 27) return false;
  const bool separate = !printer_ && HoldsText(path);
  dest_ = OpenDestination(path, printer_ ? FileMode::kReplace : FileMode::kAppend, SettingsDirectory(), kTableJobTitle);
  if (dest_.sink == nullptr) {
    CurrentReporter().Message("Error - cannot open file \"" + path + "\".");
    return false;
  }
  // Set before the first write, so that a failure further down still leaves the destination to be
  // closed by Finish.
  open_ = true;
  out.sink = dest_.sink.get();
  out.setup = PageSetupFrom(settings);
  out.header = LoadHeaderLines();
  out.footer = LoadFooterLines();
  out.dateText = TodayText();
  if (!printer_) out.linesOnPage = 0;
  if (separate && !WriteBytes(out, "\r\n\f")) return false;
  if (!StartJob(out)) return false;
  for (const std::string& line : kept)
    if (!Line(line)) return false;
  return true;
}

bool AmzTableJob::Line(std::string_view text) {
  if (!LineRoom(1, &HeadingOnNewPage)) return false;
  if (PrintLine(TheOutput(), text)) return true;
  // A failed write cancels the whole table, not just this line.
  TheTableOptions().cancelled = true;
  return false;
}

bool AmzTableJob::Finish() {
  if (!open_) return false;
  // Cleared first, so a second call, or the destructor after an explicit Finish, does nothing.
  open_ = false;
  OutputChannel& out = TheOutput();
  bool ok = true;
  if (printer_ && out.setup.pageLength > 0) ok = PageBreak(out);
  ok = ok && SendCodes(out, out.setup.resetBytes);
  // The sink is finished even when the page break or reset codes failed, and only after them,
  // since they are still written through it.
  const int finished = dest_.sink->Finish();
  out.sink = nullptr;
  g_heading = nullptr;
  if (finished != io::kOk) {
    CheckIoResult(finished);
    ok = false;
  }
  return ok;
}

}  // namespace kvx
