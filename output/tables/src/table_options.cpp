/*
 * Keeps the shared table output options and lets the user edit them in a dialog of five fields.
 * Each turn of the loop in AskTableOutput draws the fields, reads a key and then moves, changes a
 * value or tries to accept. Accepting checks the file name, then fixes the path and the set of
 * summary months. The options live in one static object: TableJob reads its destination from
 * there, and a stop while the table is written is passed on through its cancelled flag.
 */
#include "tables/table_options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "console/console.h"
#include "fincore/reporter.h"
#include "listwin/file_listing.h"
#include "listwin/name_field.h"
#include "files/file_places.h"
#include "print/screen_print.h"
#include "tables/table_viewer.h"
#include "settings/file_lookup.h"
#include "windows/attributes.h"
#include "worksheet/cell_draw.h"
#include "windows/dialog_window.h"
#include "windows/edit_line.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/topic_help.h"

namespace kvx {

namespace {

constexpr AttrPair kDialogLook{0x3F, 0x70};
constexpr int kFields = 5;
constexpr int kValueColumn = 26;
constexpr int kFileNameWidth = 12;
constexpr int kSpreadsheetNameWidth = 8;
// Fields count from 1 and sit on the window row of the same number, so field f has the label at f
// - 1.
constexpr std::string_view kLabels[kFields] = {
    " Detail lines & Summary: ", "         Summary period: ", "Summary in which months? ",
    "         Output sent to: ", "              File name: "};
constexpr std::string_view kStatus = "  \x18\x19\xF9Move  Esc\xF9" "Cancel  F10\xF9Go";

bool IsFileKind(DestinationKind k) { return k == kToTextFile || k == kToSpreadsheet || IsReportKind(k); }

// What a data file's name ends in; the name typed may end in it already.
std::string_view ReportExtension(DestinationKind k) {
  switch (k) {
    case kToCsvFile: return ".CSV";
    case kToXlsxFile: return ".XLSX";
    case kToPdfFile: return ".PDF";
    default: return {};
  }
}

// The name with its kind's extension, unless it ends in it (or, for a PDF, in ".SVG").
std::string WithReportExtension(std::string name, DestinationKind k) {
  // A kind without an extension here keeps the name as it is. For a CSV file "LOAN" becomes
  // "LOAN.CSV", while "loan.csv" stays.
  const std::string_view ext = ReportExtension(k);
  if (ext.empty() || EndsWithIgnoringCase(name, ext) || (k == kToPdfFile && NamesSvgFile(name)))
    return name;
  return name + std::string(ext);
}

std::string_view ModeText(char summary) {
  switch (ModeOf(summary)) {
    case SummaryMode::kDetailOnly: return "DETAIL ONLY";
    case SummaryMode::kDetailAndSummary: return "DETAIL & SUMMARY";
    case SummaryMode::kSummaryOnly: return "SUMMARY ONLY";
  }
  return "";
}

std::string_view PeriodText(char summary) {
  switch (PeriodOf(summary)) {
    case 'A': return "ANNUAL";
    case 'Y': return "YEARLY";
    case 'S': return "SEMI-ANNUAL";
    case 'Q': return "QUARTERLY";
    case 'M': return "MONTHLY";
    default: return "";
  }
}

std::string_view KindText(DestinationKind k) {
  switch (k) {
    case kToTextFile: return "WORD PROC FILE";
    case kToPrinter: return "PRINTER";
    case kToSpreadsheet: return "SPREADSHEET FILE";
    case kToCsvFile: return "CSV FILE";
    case kToXlsxFile: return "XLSX FILE";
    case kToPdfFile: return "PDF FILE";
    default: return "SCREEN";
  }
}

// The summary fields are left out for a table without summaries and while only the
// detail lines are wanted.
bool FieldReachable(const TableOptions& o, int field) {
  // Field 4 can be reached in every state, which gives the dialog a field to stand on when the
  // summaries are off.
  if (field == 2 || field == 3) return !o.summaryOff && ModeOf(o.summary) != SummaryMode::kDetailOnly;
  if (field == 5) return IsFileKind(o.kind);
  return field == 4 || !o.summaryOff;
}

void Draw(const TableOptions& o, uint8_t attr) {
  for (int f = 1; f <= kFields; ++f) {
    std::string value;
    if (FieldReachable(o, f)) {
      switch (f) {
        case 1: value = ModeText(o.summary); break;
        case 2: value = PeriodText(o.summary); break;
        case 3: value = SummaryMonthText(o.summary, o.month); break;
        case 4: value = KindText(o.kind); break;
        case 5:
          value = o.fileName;
          // The name is padded to its 8 places so that the extension stands in a fixed column:
          // "LOAN" shows as "LOAN", four blanks and ".WK1".
          if (o.kind == kToSpreadsheet) value = value.substr(0, kSpreadsheetNameWidth) + std::string(kSpreadsheetNameWidth - std::min<std::size_t>(value.size(), kSpreadsheetNameWidth), ' ') + ".WK1";
          else if (IsReportKind(o.kind) && !value.empty()) value = WithReportExtension(value, o.kind);
          break;
      }
    }
    // Padding to 17 characters wipes what a longer value left behind, and blanks the value of a
    // field that can't be reached. It just holds a 12-character name with ".XLSX" added.
    value.resize(kFileNameWidth + 5, ' ');
    WriteText(1, f, kLabels[f - 1], attr);
    WriteText(kValueColumn, f, value, attr);
  }
}

// A letter, or the number of periods in a year (1, 2 or 4), picks the period directly. Any other
// key steps from monthly to quarterly, semi-annual, annual and back to monthly; yearly also steps
// to monthly. The month then starts again from 12, because the old one belonged to the old period.
void StepPeriod(TableOptions& o, KeyCode k, int perYear) {
  char period;
  switch (std::toupper(k.ch)) {
    case 'A': case '1': period = 'A'; break;
    case 'M': period = 'M'; break;
    case 'Q': case '4': period = 'Q'; break;
    case 'S': case '2': period = 'S'; break;
    case 'Y': period = 'Y'; break;
    default: {
      const char now = PeriodOf(o.summary);
      period = now == 'M' ? 'Q' : now == 'Q' ? 'S' : now == 'S' ? 'A' : 'M';
    }
  }
  o.summary = AdjustPeriodToFrequency(WithPeriod(o.summary, period), perYear);
  o.month = NormaliseSummaryMonth(o.summary, 12);
}

// Takes the month one digit at a time. With an annual or yearly period, 1 followed by 0, 1 or 2
// makes 10, 11 or 12, so typing 1 and 2 gives December; any other digit from 1 up replaces the
// month. A 0 that doesn't follow a 1 changes nothing.
void TypeMonth(TableOptions& o, KeyCode k) {
  if (k.ch < '0' || k.ch > '9') return;
  const int digit = k.ch - '0';
  const char period = PeriodOf(o.summary);
  if ((period == 'A' || period == 'Y') && o.month == 1 && digit <= 2)
    o.month = 10 + digit;
  else if (digit >= 1)
    o.month = digit;
  o.month = NormaliseSummaryMonth(o.summary, o.month);
}

// Steps from detail only to detail with summary, to summary only, and back. The middle step only
// lowers the case of the letter, which keeps the chosen period; coming from detail only there is
// no period to keep, so it starts from annual.
void CycleMode(TableOptions& o, int perYear) {
  switch (ModeOf(o.summary)) {
    case SummaryMode::kDetailOnly: o.summary = AdjustPeriodToFrequency('A', perYear); break;
    case SummaryMode::kDetailAndSummary: o.summary = static_cast<char>(std::tolower(static_cast<unsigned char>(o.summary))); break;
    case SummaryMode::kSummaryOnly: o.summary = kDetailOnly; break;
  }
  o.month = NormaliseSummaryMonth(o.summary, o.month);
}

void CycleKind(TableOptions& o) {
  // A global table run goes to the printer or a file: the word-processor file, or the
  // data files, which then hold every worksheet's table.
  if (o.forced == ForcedDestination::kPrinterOrFile) {
    // The screen and the WK1 spreadsheet are not in this round; a kind outside it, like the PDF
    // file at its end, leads back to the printer.
    switch (o.kind) {
      case kToPrinter: o.kind = kToTextFile; break;
      case kToTextFile: o.kind = kToCsvFile; break;
      case kToCsvFile: o.kind = kToXlsxFile; break;
      case kToXlsxFile: o.kind = kToPdfFile; break;
      default: o.kind = kToPrinter; break;
    }
    return;
  }
  switch (o.kind) {
    case kToNone: o.kind = kToTextFile; break;
    case kToTextFile: o.kind = kToPrinter; break;
    case kToPrinter: o.kind = kToSpreadsheet; break;
    case kToSpreadsheet: o.kind = kToCsvFile; break;
    case kToCsvFile: o.kind = kToXlsxFile; break;
    case kToXlsxFile: o.kind = kToPdfFile; break;
    default: o.kind = kToNone; break;
  }
}

// Skips fields that can't be reached and stays put when there is none further on. With detail
// lines only, a step down from field 1 lands on field 4.
int NextField(const TableOptions& o, int field, int step) {
  for (int f = field + step; f >= 1 && f <= kFields; f += step)
    if (FieldReachable(o, f)) return f;
  return field;
}

// The file check of accepting; true when the name may be written.
bool AcceptFile(TableOptions& o) {
  // Workbooks and CSV tables go with the spreadsheets, PDF reports with the word-processor files.
  const bool spreadsheet = o.kind == kToSpreadsheet || o.kind == kToCsvFile || o.kind == kToXlsxFile;
  const std::string dir = spreadsheet ? SpreadsheetDirectory() : WordProcessorDirectory();
  // An empty path means that the name typed can't be used, not just that none was typed.
  const std::string path = TableFilePath(o, dir);
  if (path.empty()) {
    CurrentReporter().Message(kSpecifyFileNameText);
    return false;
  }
  if (IsReportKind(o.kind)) {
    // The dialog lets 12 characters be typed to leave room for an extension, so the 8-character
    // limit on the name itself is checked here. "PAYMENTS1.CSV" has 9 before the last dot and is
    // refused.
    const std::string name = NamePart(path);
    if (name.substr(0, name.rfind('.')).size() > kSpreadsheetNameWidth) {
      CurrentReporter().Message(path + std::string(kNotValidFileNameText));
      return false;
    }
  }
  struct stat st;
  // A new file is created at once to find out whether the name can be written. It stays behind
  // empty, and TableJob counts an empty file as holding nothing, so no page break is put before
  // the first table.
  if (::stat(path.c_str(), &st) != 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      CurrentReporter().Message(path + std::string(kNotValidFileNameText));
      return false;
    }
    ::close(fd);
  } else if (ShowMessage("Overwrite " + path + " ? ").ch != 'Y') {
    return false;
  }
  // Set only after every check has passed, so a refused name leaves the earlier path standing.
  o.path = path;
  return true;
}

// Fixes the path for the chosen kind: the device for the printer, the checked name for a file,
// none for the screen. It can fail only for a file kind, and the caller relies on that when it
// sends the user to the file name field.
bool Accept(TableOptions& o) {
  if (o.kind == kToPrinter) o.path = PrinterDevice();
  if (IsFileKind(o.kind) && !AcceptFile(o)) return false;
  if (o.kind == kToNone) o.path.clear();
  o.months = SummaryMonthSet(o.summary, o.month);
  return true;
}

}  // namespace

// Made on the first call and kept until the program ends, so the next dialog starts from the
// choices made last.
TableOptions& TheTableOptions() {
  static TableOptions options;
  return options;
}

// 0 stands for a screen without a table heading; the viewer is then not set up.
int TableHeadingRows(ScreenKind screen) {
  switch (screen) {
    case kAMZ: case kRBT: return 12;
    case kPVL: return 20;
    case kCHR: return 19;
    default: return 0;
  }
}

// The order matters: the month is fitted last, to the summary period already adjusted to the
// payment frequency. With one payment a year the summaries are switched off.
void FitTableOptions(TableOptions& o, CalDate firstPeriod, int perYear) {
  o.summaryOff = perYear == 1;
  o.month = StartingSummaryMonth(firstPeriod.month, perYear);
  o.summary = AdjustPeriodToFrequency(o.summary, perYear);
  o.month = NormaliseSummaryMonth(o.summary, o.month);
}

// Only the text is folded to upper case, so the ending must be passed in upper case or it never
// matches. The cast keeps characters above 127 from reaching toupper as negative values.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

bool NamesSvgFile(std::string_view path) { return EndsWithIgnoringCase(path, ".SVG"); }

// Returns an empty string for a name that is blank, starts with a dot or contains a slash, so the
// file always lies directly in the given directory. Blanks inside the name are dropped.
std::string TableFilePath(const TableOptions& o, std::string_view directory) {
  std::string name;
  for (char c : o.fileName)
    if (c != ' ') name += c;
  if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos) return {};
  if (o.kind == kToSpreadsheet && name.find("WK1") == std::string::npos) name += ".WK1";
  name = WithReportExtension(std::move(name), o.kind);
  // A file already there under another mix of upper and lower case is taken as the same file, so
  // "LOAN.CSV" leads to an existing "loan.csv" and the overwrite question is asked for it.
  const std::string onDisk = FindNameIgnoringCase(directory, name).value_or(name);
  return JoinPath(directory, onDisk);
}

// Returns true when the table should be produced, with path and months filled in; false leaves the
// cancelled flag set, which LineRoom also looks at.
bool AskTableOutput(CalDate firstPeriod, int perYear) {
  TableOptions& o = TheTableOptions();
  o.cancelled = false;
  // Without a dialog the caller's kind, path and period are used unchanged; only the set of months
  // is worked out from them.
  if (o.forced == ForcedDestination::kNoDialog) {
    o.months = SummaryMonthSet(o.summary, o.month);
    return true;
  }
  if (o.forced == ForcedDestination::kPrinterOrFile) o.kind = kToPrinter;
  FitTableOptions(o, firstPeriod, perYear);

  const uint8_t attr = Pick(kDialogLook);
  if (!DialogWindow(20, 9, 61, 13, attr, kTableOptionsTitle, kStatus)) {
    CloseWindow();
    o.cancelled = true;
    return false;
  }
  // With the summaries off fields 1 to 3 are out of reach, so the dialog starts on the
  // destination.
  int field = FieldReachable(o, 1) ? 1 : 4;
  bool accepted = false;
  for (;;) {
    Draw(o, attr);
    KeyCode k;
    if (field == 5) {
      GotoXY(kValueColumn, 5);
      // A data file's name may be typed with its extension; the name itself has 8 characters.
      const int width = o.kind == kToSpreadsheet ? kSpreadsheetNameWidth : kFileNameWidth;
      std::string allowed(kFileNameCharacters);
      allowed += '.';
      // The name is cut to the field's width, so one of 12 characters typed for a PDF shrinks to 8
      // once the spreadsheet is chosen.
      const EditResult r = EditLine(o.fileName.substr(0, static_cast<std::size_t>(width)), width, allowed, true);
      k = r.end;
      // Leaving with Esc or Up drops what was typed; any other ending key keeps it, even if
      // accepting then fails.
      if (k.ch != 27 && !(k.ch == 0 && k.scan == scan::kUp)) o.fileName = r.text;
      // This is the last field, so Enter and Down accept here just as F10 does. A refused name
      // stays in the field to be corrected.
      if (k == kKeyEnter || k == FunctionKey(10) || k == kKeyDown) {
        if (Accept(o)) { accepted = true; break; }
        continue;
      }
    } else {
      GotoXY(kValueColumn, field);
      const InputEvent e = NextKeyOrPress();
      if (e.kind != InputEvent::Kind::kKey) {
        if (e.mouse.button == MouseButton::kRight) break;
        continue;
      }
      k = e.key;
    }
    if (k.ch == 27) break;
    if (k == FunctionKey(1)) {
      ShowTopicHelp("Output options");
      continue;
    }
    // Enter on the destination accepts only when no file name is needed; for a file it moves on to
    // the name below.
    if (k == FunctionKey(10) || (k == kKeyEnter && field == 4 && !IsFileKind(o.kind))) {
      if (Accept(o)) { accepted = true; break; }
      // Accepting fails only over the file name, so the user is taken to that field.
      field = 5;
      continue;
    }
    if (k == kKeyUp || k == kKeyPgUp) { field = NextField(o, field, -1); continue; }
    if (k == kKeyDown || k == kKeyPgDn || k == kKeyEnter) { field = NextField(o, field, 1); continue; }
    // Keys without a character don't change a value, and the name field has already handled its
    // own typing.
    if (k.ch == 0 || field == 5) continue;
    switch (field) {
      case 1: CycleMode(o, perYear); break;
      case 2: StepPeriod(o, k, perYear); break;
      case 3: TypeMonth(o, k); break;
      case 4: CycleKind(o); break;
    }
    if (!FieldReachable(o, field)) field = 1;
  }
  CloseWindow();
  o.cancelled = !accepted;
  if (!accepted) return false;
  // The viewer is set up before the job opens, because SetUpViewer clears the chart pointer that
  // TableJob::Open sets.
  if (o.kind == kToNone) {
    const int rows = TableHeadingRows(DrawnScreen());
    if (rows == 0)
      CurrentReporter().Message(kNoTablePageLengthText);
    else
      SetUpViewer(rows);
  }
  return true;
}

}  // namespace kvx
