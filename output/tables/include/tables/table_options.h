// The table output options: where a table goes (screen, word-processor file, printer,
// spreadsheet file) and whether it shows detail lines, period summaries or both, for which
// period and in which months. The choices persist from one table to the next.
#pragma once
#include <string>
#include <string_view>

#include "fincore/caldate.h"
#include "print/copy_destination.h"
#include "print/output_engine.h"
#include "tables/summary_months.h"
#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kTableOptionsTitle = "Output options for table";
inline constexpr std::string_view kNotValidFileNameText = " is not a valid filename.";
inline constexpr std::string_view kNoTablePageLengthText =
    "Tobin hasn't initialized the page length yet for tables from this screen.";

enum class ForcedDestination { kNormal = 0, kPrinterOrFile = 1, kNoDialog = 2 };

struct TableOptions {
  char summary = kDetailOnly;
  int month = 12;
  MonthSet months = 0;           // built when the dialog is accepted
  DestinationKind kind = kToNone;  // kToNone is the screen
  std::string fileName;          // as typed; kept for the next table
  std::string path;              // the accepted destination: a path or the printer device
  ForcedDestination forced = ForcedDestination::kNormal;
  // A run of tables from several worksheets into one text file: each after the first is
  // added to the file, whatever the table's own habit.
  bool appendToFile = false;
  bool summaryOff = false;       // one payment a year: no summary fields
  bool cancelled = false;
};

TableOptions& TheTableOptions();

// The rows a table's heading keeps on the screen; 0 for a screen without tables.
int TableHeadingRows(ScreenKind screen);

// The dialog (nothing is shown with the no-dialog mode). True when accepted; Esc sets the
// cancel flag. The month set is built, and for the screen the viewer is set up.
bool AskTableOutput(CalDate firstPeriod, int perYear);

// The start of the dialog for a table: the summary month and period fitted to the table.
void FitTableOptions(TableOptions& options, CalDate firstPeriod, int perYear);

// The destination name check of accepting: blanks removed, ".WK1" for a spreadsheet
// unless the name holds "WK1", the directory in front. Empty when the name is unusable.
std::string TableFilePath(const TableOptions& options, std::string_view directory);

// Whether a file name ends in an extension given in upper case, whatever the name's case.
bool EndsWithIgnoringCase(std::string_view name, std::string_view upperEnd);
// Whether a PDF destination's name asks for the chart alone as SVG.
bool NamesSvgFile(std::string_view path);

}  // namespace kvx
