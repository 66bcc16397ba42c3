// One run of a table to the destination its output options chose: the screen viewer, the
// printer or a word-processor file through the output channel, or a spreadsheet file that
// begins with the screen's cells. The job opens the destination (a printer is checked
// first), takes the text lines (the viewer and the channel ask for room before each, and a
// new printer page may open with the table's heading again), and closes it whatever
// happened, so a cancelled table never leaves a job half open.
//
// The tables differ in a few habits, given as a TableJobStyle.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/output_engine.h"
#include "print/output_sink.h"
#include "print/print_destination.h"
#include "print/screen_print.h"
#include "tables/table_report.h"
#include "wk1/wk1_writer.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kTableJobTitle = "Kalvix table";

// How a printer or file job ends.
enum class TableJobEnding : uint8_t {
  // The last page's footer (a paged printer only), then the printer's closing codes, even
  // when the table was stopped.
  kPageThenCodes,
  // The printer's closing codes, then the last page (elsewhere the line count starts
  // again), only when every line reached the destination.
  kCodesThenPageWhenWritten,
};

struct TableJobStyle {
  std::string_view title;  // the job's name in a print queue
  // kAppend: a text file is added to, an empty line and a form feed parting the table
  // from what the file held; kReplace: the options dialog already asked before an
  // existing file is overwritten. A printer is never appended to.
  FileMode fileMode;
  TableJobEnding ending;
};

// The amortization table: its own job title, a text file appended to, the last page
// closed even after a stop.
inline constexpr TableJobStyle kAppendingTableJob{kTableJobTitle, FileMode::kAppend, TableJobEnding::kPageThenCodes};
// The arbitrary loan and present-value tables: the program's job title, a text file
// replaced, the closing codes only after a complete table.
inline constexpr TableJobStyle kReplacingTableJob{kJobTitle, FileMode::kReplace,
                                                  TableJobEnding::kCodesThenPageWhenWritten};

class TableJob {
 public:
  explicit TableJob(const TableJobStyle& style) : style_(style) {}
  TableJob(const TableJob&) = delete;
  TableJob& operator=(const TableJob&) = delete;
  ~TableJob();

  // `path`: the printer's device or the file. A printer is checked first (Esc ends the
  // table); a file that cannot be opened shows "Error - cannot open file ..."; a
  // spreadsheet starts from the screen's template and cells. A printer or file job starts
  // with the `heading` lines, and each new page of a printer opens with them again (a
  // table without one prints its heading as lines and gets the channel's page header
  // only). False when the table cannot go on.
  bool Open(ScreenKind screen, DestinationKind kind, const std::string& path,
            std::vector<std::string> heading = {});
  // The destination and path of the accepted output options.
  bool Open(ScreenKind screen);

  DestinationKind Kind() const { return kind_; }
  bool ToScreen() const { return kind_ == kToNone; }
  bool ToSpreadsheet() const { return kind_ == kToSpreadsheet; }
  // A CSV, XLSX or PDF file: the table gives its rows as data to Report() and no lines.
  bool ToReport() const { return IsReportKind(kind_); }
  // The rows are also kept as data for the screen, whose viewer draws their chart.
  bool CollectsRows() const { return kind_ == kToNone || IsReportKind(kind_); }
  // Whether line characters reach the destination as they are.
  bool DrawsLines() const;

  // A text line to the viewer or the channel. False once the table was cancelled or a
  // write failed.
  bool Line(std::string_view text);

  // The spreadsheet being written, and the row the next table row goes to.
  Wk1Sheet& Sheet() { return sheet_; }
  int row = 0;

  // The rows of a CSV, XLSX or PDF destination, written out when the job closes.
  TableReport& Report() { return report_; }

  // Finishes the destination: the printer's closing codes and last page, the file closed,
  // the spreadsheet written. True when everything reached it.
  bool Close();

 private:
  bool CloseChannel();
  bool WriteReport();

  TableJobStyle style_;
  DestinationKind kind_ = kToNone;
  std::string path_;
  std::vector<std::string> heading_;
  bool open_ = false;
  bool ok_ = true;
  std::unique_ptr<OutputSink> sink_;
  Wk1Sheet sheet_;
  TableReport report_;
};

inline constexpr std::string_view kTableStoppedText =
    "Table stopped: the file holds the rows written before Esc.";

}  // namespace kvx
