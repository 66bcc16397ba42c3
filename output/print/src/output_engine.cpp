/*
 * Turns screen text into printed lines and keeps count of where they fall on the page. A job
 * begins with StartJob; the caller then prints lines, asks PageFull before a group of rows, and
 * calls NextPage when they do not fit. All of them work on an OutputChannel, whose page and
 * linesOnPage carry the position from call to call. Writes go through WriteBytes, and a false
 * result travels back up to stop the job.
 */
#include "print/output_engine.h"

#include "fincore/reporter.h"

#include "print/line_translation.h"
#include "print/printer_codes.h"
#include "text/io_result.h"
#include "windows/message_line.h"

namespace kvx {

namespace {

constexpr char kFormFeed = '\f';

bool ToPrinter(const OutputChannel& out) { return out.kind == kToPrinter; }

// A page length of 0 means unbroken output, and a text file is not paged whatever its setup says.
bool PagedPrinter(const OutputChannel& out) { return ToPrinter(out) && out.setup.pageLength > 0; }

std::string CodesOf(const CodeString& text) { return ParsePrinterCodes(text.View()).bytes; }

// A leading '^' marks a header line for continuation pages: "^Part two" prints as "Part two" from
// page 2 on, while unmarked lines print only at the start of the job. Emphasis is switched off
// afterwards in case a header line left it on.
bool WriteHeaderLines(OutputChannel& out, bool continuation) {
  for (const std::string& line : out.header) {
    const bool caret = !line.empty() && line.front() == '^';
    if (caret != continuation) continue;
    if (!PrintLine(out, caret ? std::string_view(line).substr(1) : std::string_view(line))) return false;
  }
  return SendCodes(out, out.setup.emphasisOffBytes);
}

}  // namespace

PageSetup PageSetupFrom(const SettingsRecord& s) {
  PageSetup p;
  p.pageLength = s.pageLength;
  p.topMargin = s.topMargin;
  p.bottomMargin = s.bottomMargin;
  p.leftOffset = s.leftOffset;
  p.formFeeds = s.useFormfeeds != 0;
  p.pauseAfterPage = s.pauseAfterPage != 0;
  p.ejectAfterScreen = s.ejectAfterPrintScreen != 0;
  p.drawsBoxes = s.printerDrawsBoxes != 0;
  p.initBytes = CodesOf(s.initCodes);
  p.emphasisOnBytes = CodesOf(s.emphasisOnCodes);
  p.emphasisOffBytes = CodesOf(s.emphasisOffCodes);
  p.resetBytes = CodesOf(s.resetCodes);
  return p;
}

bool HoldsCodes(const PageSetup& p) {
  return !p.initBytes.empty() || !p.emphasisOnBytes.empty() || !p.emphasisOffBytes.empty() || !p.resetBytes.empty();
}

OutputChannel& TheOutput() {
  static OutputChannel channel;
  return channel;
}

// The sink's own description of the trouble is preferred; the result code is the fallback.
void ReportFinishFailure(const OutputSink& sink, int code) {
  if (const std::string problem = sink.Problem(); !problem.empty()) CurrentReporter().Message(problem);
  else CheckIoResult(code);
}

// A channel without a sink swallows the bytes and reports success.
bool WriteBytes(OutputChannel& out, std::string_view bytes) {
  if (out.sink == nullptr || bytes.empty()) return true;
  for (;;) {
    const int code = out.sink->Write(bytes);
    if (code == io::kOk) return true;
    // Only a result the user was shown can be retried; Esc gives up.
    if (IoMessage(code).empty() || CheckIoResult(code) == io::kEscPressed) return false;
  }
}

bool PrintLine(OutputChannel& out, std::string_view text) {
  const bool printer = ToPrinter(out);
  // "$PAGE" and "$DATE" are filled in on the screen's text, where a byte is a column.
  std::string expanded;
  if (text.find('$') != std::string_view::npos) {
    expanded = ExpandPageAndDate(text, out.page, out.dateText, out.setup.leftOffset);
    text = expanded;
  }
  const std::string_view lineEnd = LineEnd(out.form);
  const std::size_t offset = static_cast<std::size_t>(out.setup.leftOffset);
  std::string bytes;
  // The translation may need up to three bytes for a character, as UTF-8 does for box lines.
  bytes.reserve(offset + 3 * text.size() + lineEnd.size());
  bytes.assign(offset, ' ');
  if (!printer) {
    // No marks left: the translation makes blanks of them.
    AppendTranslatedLine(bytes, text, out.form, out.setup.drawsBoxes, false);
  } else {
    // A marker stands on a blank beside its cell: a printer without codes for it prints the
    // blank, so the columns stay where the screen has them.
    const std::string line = TranslateLine(text, out.form, out.setup.drawsBoxes, true);
    const auto codes = [](const std::string& c) { return c.empty() ? std::string(" ") : c; };
    for (char c : line) {
      if (c == kEmphasisOnMark)
        bytes += codes(out.setup.emphasisOnBytes);
      else if (c == kEmphasisOffMark)
        bytes += codes(out.setup.emphasisOffBytes);
      else
        bytes += c;
    }
  }
  bytes += lineEnd;
  if (!WriteBytes(out, bytes)) return false;
  // Counted only once written, since all page arithmetic rests on this number.
  ++out.linesOnPage;
  return true;
}

// A zero or negative count prints nothing, which PageBreak relies on when the page is already past
// the footer's place.
bool BlankLines(OutputChannel& out, int n) {
  for (int i = 0; i < n; ++i)
    if (!PrintLine(out, "")) return false;
  return true;
}

bool SendCodes(OutputChannel& out, std::string_view bytes) {
  return !ToPrinter(out) || WriteBytes(out, bytes);
}

bool PageBreak(OutputChannel& out) {
  if (!PagedPrinter(out)) {
    out.linesOnPage = 0;
    return true;
  }
  const PageSetup& s = out.setup;
  if (!out.footer.empty()) {
    if (!BlankLines(out, s.pageLength - s.bottomMargin - out.linesOnPage)) return false;
    for (const std::string& line : out.footer)
      if (!PrintLine(out, line)) return false;
  }
  if (s.pauseAfterPage) {
    const KeyCode k = out.pause != nullptr ? out.pause(kNextPageText) : ShowMessage(kNextPageText);
    // Esc ends the job before the page is ejected, so linesOnPage still tells what is on it.
    if (k.ch == 27) return false;
  }
  // A page filled to its exact length is already at the next top; a form feed here would give an
  // empty sheet.
  if (out.linesOnPage != s.pageLength) {
    const bool done = s.formFeeds ? WriteBytes(out, std::string_view(&kFormFeed, 1))
                                  : BlankLines(out, s.pageLength - out.linesOnPage);
    if (!done) return false;
  }
  out.linesOnPage = 0;
  return true;
}

bool StartPage(OutputChannel& out) {
  if (out.page < kMaxPageNumber) ++out.page;
  // StartJob has just sent the init codes and prints the first page's header itself.
  if (out.page == 1) return BlankLines(out, out.setup.topMargin);
  return SendCodes(out, out.setup.initBytes) && BlankLines(out, out.setup.topMargin) &&
         WriteHeaderLines(out, true);
}

bool StartJob(OutputChannel& out) {
  out.page = 0;
  if (!SendCodes(out, out.setup.initBytes)) return false;
  const PageSetup& s = out.setup;
  // linesOnPage may come from an earlier job. With length 66 and bottom margin 6, 35 used lines
  // leave 25 and the job shares the page; 36 leave 24 and force a break.
  const bool room = s.pageLength == 0 || s.pageLength - s.bottomMargin - out.linesOnPage > 24;
  if (!room && !PageBreak(out)) return false;
  // Sharing a page with earlier output: no new top margin or header.
  if (out.linesOnPage > s.topMargin) return true;
  return StartPage(out) && WriteHeaderLines(out, false);
}

// With length 66 and bottom margin 6 the limit is 60: after 58 lines, 2 rows still fit and 3 do
// not.
bool PageFull(const OutputChannel& out, int rows) {
  return PagedPrinter(out) && out.linesOnPage + rows > out.setup.pageLength - out.setup.bottomMargin;
}

bool NextPage(OutputChannel& out) { return PageBreak(out) && StartPage(out); }

}  // namespace kvx
