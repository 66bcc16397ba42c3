// The one output channel everything printed or filed goes through: screen copies,
// worksheet prints, reports and table lines. It lays out pages for a printer (top and
// bottom margins, left offset, header lines at the top of each page, footer lines at the
// bottom, form feeds or line feeds, a pause between pages), sends the printer's code
// strings, and writes plain lines to a word-processor file. Lines leave in the channel's
// text form: UTF-8 with LF, or code page 437 with CR LF.
//
// The running state (lines on the page, page number) lives in one channel for the run:
// continuous paper carries on from one screen copy to the next when eject is off.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "print/line_translation.h"
#include "print/output_sink.h"
#include "settings/settings_record.h"

namespace kvx {

// Shared by every output of the program.
enum DestinationKind : uint8_t {
  kToNone = 0,
  kToSpreadsheet = 1,
  kToPrinter = 2,
  kToTextFile = 3,
  // Tables only: files made from the table's rows as data.
  kToCsvFile = 4,
  kToXlsxFile = 5,
  kToPdfFile = 6,  // or the chart alone as SVG, by the file's name
};

// The destinations a table's rows go to as data (CSV, XLSX, PDF).
constexpr bool IsReportKind(DestinationKind k) { return k == kToCsvFile || k == kToXlsxFile || k == kToPdfFile; }

inline constexpr std::string_view kNextPageText =
    "Press any key to print next page (or <Esc> to cancel)...";
inline constexpr int kMaxPageNumber = 255;

// The printer set-up of the settings record, with its code strings turned into bytes.
struct PageSetup {
  int pageLength = 66;  // 0: no page breaks
  int topMargin = 6;
  int bottomMargin = 6;
  int leftOffset = 0;
  bool formFeeds = true;
  bool pauseAfterPage = false;
  bool ejectAfterScreen = true;
  bool drawsBoxes = false;
  std::string initBytes, emphasisOnBytes, emphasisOffBytes, resetBytes;
};

PageSetup PageSetupFrom(const SettingsRecord& settings);

// True when the printer's definition sends codes of its own (set-up, emphasis, reset).
bool HoldsCodes(const PageSetup& setup);

// The key that answers the pause between pages (the message line by default).
using PauseAsk = KeyCode (*)(std::string_view text);

struct OutputChannel {
  DestinationKind kind = kToNone;
  TextForm form = TextForm::kUtf8;  // as the destination was opened for
  PageSetup setup;
  std::vector<std::string> header;  // "^" lines are the continuation-page header
  std::vector<std::string> footer;
  std::string dateText;  // the 12-character date of "$DATE"
  int linesOnPage = 0;
  int page = 0;
  OutputSink* sink = nullptr;  // null: nothing is written (and every write succeeds)
  PauseAsk pause = nullptr;    // null: the message line
};

// The channel of the run.
OutputChannel& TheOutput();

// Sends bytes through the channel; a failed write is retried while the disk-and-printer
// error message is answered with anything but Esc. False when the user gave up.
bool WriteBytes(OutputChannel& out, std::string_view bytes);

// One line: "$PAGE" and "$DATE" filled in, translated to the channel's text form (box
// look-alikes where the printer has no boxes), the left offset in front, the emphasis
// markers replaced by the printer's codes, the form's line end after. Counts one line.
bool PrintLine(OutputChannel& out, std::string_view text);
// n empty lines, counted.
bool BlankLines(OutputChannel& out, int n);
// Code bytes to the printer; nothing (and true) for any other destination.
bool SendCodes(OutputChannel& out, std::string_view bytes);
// Ends the page of a printer with a page length: the footer at the bottom margin, the
// pause, then a form feed or blank lines to the page length unless the page is exactly
// full. Elsewhere only the line count starts again. False when the job was cancelled.
bool PageBreak(OutputChannel& out);
// The top of the next page: page number, top margin and (from page 2 on) the printer's
// codes and the continuation header.
bool StartPage(OutputChannel& out);
// The start of a job: page number 0, the printer's codes, a page break when fewer than
// 25 lines remain, then the first page's top margin and header unless the job continues a
// page already begun.
bool StartJob(OutputChannel& out);

// True when a printer page has no room left for `rows` more lines above its bottom margin.
bool PageFull(const OutputChannel& out, int rows);
// PageBreak then StartPage: what a table does when PageFull.
bool NextPage(OutputChannel& out);

}  // namespace kvx
