// One run of the present-value table to the destination the output options chose: the
// screen viewer, the printer or a word-processor file through the output channel, or a
// spreadsheet file that begins with the screen's cells. The job opens the destination,
// takes the text lines (the viewer and the channel ask for room before each), and closes
// it again whatever happened, so a cancelled table never leaves a job half open.
#pragma once
#include <memory>
#include <string_view>

#include "output/output_engine.h"
#include "output/output_sink.h"
#include "output/wk1_writer.h"
#include "worksheet/catalogue.h"

namespace kvx {

class PvTableJob {
 public:
  PvTableJob() = default;
  PvTableJob(const PvTableJob&) = delete;
  PvTableJob& operator=(const PvTableJob&) = delete;
  ~PvTableJob() { Close(); }

  // After the output options were accepted. A printer is checked first (Esc ends the
  // table); a file that cannot be opened shows "Error - cannot open file ..."; a
  // spreadsheet starts from the screen's template and cells. False when nothing opened.
  bool Open(ScreenKind screen);

  DestinationKind Kind() const { return kind_; }
  bool ToScreen() const { return kind_ == kToNone; }
  bool ToSpreadsheet() const { return kind_ == kToSpreadsheet; }
  // Whether line characters reach the destination as they are.
  bool DrawsLines() const;

  // A text line to the viewer or the channel. False once the table was cancelled or a
  // write failed.
  bool Line(std::string_view text);

  // The spreadsheet being written, and the row the next table row goes to.
  Wk1Sheet& Sheet() { return sheet_; }
  int row = 0;

  // Finishes the destination: the printer's closing codes and last page, the file closed,
  // the spreadsheet written. True when everything reached it.
  bool Close();

 private:
  DestinationKind kind_ = kToNone;
  bool open_ = false;
  bool ok_ = true;
  std::unique_ptr<OutputSink> sink_;
  Wk1Sheet sheet_;
};

}  // namespace kvx
