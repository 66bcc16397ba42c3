/*
 * Turns the words of a batch command line into one BatchArguments record and supplies the
 * extensions and help text that go with it. The first word picks the verb; the rest are read left
 * to right, and only then are the rules that join several options checked. The first problem ends
 * the parse with its message in the error field and the record half filled, so a caller must look
 * there before using anything else. Nothing here opens a file or prints.
 */
#include "shell/batch_arguments.h"

#include <algorithm>
#include <cctype>

namespace kvx {

namespace {

struct Format {
  std::string_view word;
  DestinationKind kind;
  std::string_view extension;
};

// Read in both directions: --format looks up the word to get the kind, BatchTableExtension looks
// up the kind to get the extension.
constexpr Format kFormats[] = {{"text", kToTextFile, ".TXT"}, {"csv", kToCsvFile, ".CSV"},
                               {"wk1", kToSpreadsheet, ".WK1"}, {"xlsx", kToXlsxFile, ".XLSX"},
                               {"pdf", kToPdfFile, ".PDF"}};

constexpr std::pair<std::string_view, char> kPeriods[] = {
    {"annual", 'A'}, {"yearly", 'Y'}, {"semi", 'S'}, {"semi-annual", 'S'}, {"quarterly", 'Q'}, {"monthly", 'M'}};

// "3,6,9,12": the first month of the set, which the period's rule fills out; the rest must
// follow from it.
bool ReadMonths(std::string_view text, char period, int& month, std::string& error) {
  // At least one entry is pushed before the loop ends normally, so the minimum taken below always
  // exists.
  std::vector<int> months;
  std::size_t start = 0;
  // With <= a trailing comma still gets a pass: "3," yields an empty second part, which is
  // refused.
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int m = 0;
    if (part.empty() || part.size() > 2) m = -1;
    // Once -1, m stays -1, so "1x" and "x1" both fail the range test. The two-character limit
    // keeps the number from overflowing.
    for (char c : part) m = std::isdigit(static_cast<unsigned char>(c)) && m >= 0 ? m * 10 + (c - '0') : -1;
    if (m < 1 || m > 12) {
      error = "--months takes month numbers 1 to 12 separated by commas";
      return false;
    }
    months.push_back(m);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // Month m sets bit m, so order and duplicates do not matter: "3,6,9,12" and "12,9,6,3,3" both
  // give 8 + 64 + 512 + 4096 = 4680.
  MonthSet wanted = 0;
  for (int m : months) wanted = static_cast<MonthSet>(wanted | (1u << m));
  month = NormaliseSummaryMonth(period, *std::min_element(months.begin(), months.end()));
  if (SummaryMonthSet(period, month) != wanted) {
    error = "--months does not fit the summary period";
    return false;
  }
  return true;
}

}  // namespace

// Words are matched exactly, in lower case only.
BatchVerb BatchVerbOf(std::string_view w) {
  if (w == "calc") return BatchVerb::kCalc;
  if (w == "table") return BatchVerb::kTable;
  if (w == "run") return BatchVerb::kRun;
  if (w == "--help" || w == "-h") return BatchVerb::kHelp;
  return BatchVerb::kNone;
}

// An empty list, an unknown first word and help all return early without an error, so the verb
// alone tells the caller what to do.
BatchArguments ParseBatchArguments(const std::vector<std::string>& args) {
  BatchArguments a;
  if (args.empty()) return a;
  a.verb = BatchVerbOf(args.front());
  if (a.verb == BatchVerb::kNone || a.verb == BatchVerb::kHelp) return a;
  char period = 0;
  bool summaryOnly = false;
  bool detailOnly = false;
  std::string months;
  bool formatGiven = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& w = args[i];
    // Takes the next word whatever it looks like, even one starting with a dash, and moves i past
    // it so the loop does not read it again.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        a.error = w + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (w == "-o" || w == "--output") {
      if (!value(a.output)) return a;
    } else if (w == "--settings") {
      if (!value(a.settings)) return a;
    } else if (a.verb == BatchVerb::kTable && w == "--format") {
      if (!value(v)) return a;
      bool known = false;
      for (const Format& f : kFormats)
        if (v == f.word) a.kind = f.kind, known = true;
      if (!known) {
        a.error = "--format is one of text, csv, wk1, xlsx, pdf";
        return a;
      }
      formatGiven = true;
    } else if (a.verb == BatchVerb::kTable && w == "--summary") {
      if (!value(v)) return a;
      for (const auto& [word, letter] : kPeriods)
        if (v == word) period = letter;
      if (period == 0) {
        a.error = "--summary is one of annual, yearly, semi, quarterly, monthly";
        return a;
      }
    } else if (a.verb == BatchVerb::kTable && w == "--summary-only") {
      summaryOnly = true;
    } else if (a.verb == BatchVerb::kTable && w == "--detail") {
      detailOnly = true;
    } else if (a.verb == BatchVerb::kTable && w == "--months") {
      // Kept as text because --summary may come later on the line; the months can only be checked
      // once the period is known.
      if (!value(months)) return a;
    } else if (w.size() > 1 && w[0] == '-') {
      // The table options land here too when the verb is calc or run. A lone "-" is too short for
      // this test and counts as a file name.
      a.error = "unknown option " + w;
      return a;
    } else {
      a.files.push_back(w);
    }
  }
  if (a.files.empty()) {
    a.error = a.verb == BatchVerb::kRun ? "run needs a script file" : "no worksheet file named";
    return a;
  }
  if (a.verb == BatchVerb::kRun && a.files.size() > 1) {
    a.error = "run takes one script";
    return a;
  }
  if (a.verb == BatchVerb::kTable && !formatGiven) {
    a.error = "table needs --format text, csv, wk1, xlsx or pdf";
    return a;
  }
  // --detail alone: every payment (the default); --summary PERIOD: every payment with a
  // subtotal after each period; with --summary-only: one line a period.
  if ((summaryOnly || !months.empty()) && period == 0) {
    a.error = "--summary-only and --months need --summary";
    return a;
  }
  if (period != 0) {
    if (detailOnly && summaryOnly) {
      a.error = "--detail and --summary-only exclude each other";
      return a;
    }
    // The case of the letter carries the choice: quarterly gives 'Q' for payments with subtotals,
    // and 'q' with --summary-only for one line a period.
    a.summary = summaryOnly ? static_cast<char>(std::tolower(static_cast<unsigned char>(period))) : period;
    // Month 12 is the starting point when --months is absent; ReadMonths replaces it and needs
    // a.summary set first.
    a.month = NormaliseSummaryMonth(a.summary, 12);
    if (!months.empty() && !ReadMonths(months, a.summary, a.month, a.error)) return a;
  }
  return a;
}

// The result includes the dot, and a kind without a table entry gets ".TXT".
std::string_view BatchTableExtension(DestinationKind kind) {
  for (const Format& f : kFormats)
    if (f.kind == kind) return f.extension;
  return ".TXT";
}

// The format and period words are typed out here and in the parser's messages, so a change to
// kFormats or kPeriods must be repeated in both.
std::string BatchHelpText() {
  return "Usage: kalvix [MONO|COLOR] [@letter] [=support-path] [M] [E]\n"
         "       kalvix calc FILE... [-o OUT] [--settings PATH]\n"
         "       kalvix table FILE... --format text|csv|wk1|xlsx|pdf [-o OUT] [--settings PATH]\n"
         "                    [--summary annual|yearly|semi|quarterly|monthly] [--detail]\n"
         "                    [--summary-only] [--months 3,6,9,12]\n"
         "       kalvix run SCRIPT.KVX\n"
         "\n"
         "Without a command word Kalvix starts full-screen in the terminal.\n"
         "\n"
         "calc   loads each saved worksheet (NAME.AMZ, .RBT, .PVL, .CHR, .MTG, .INV), calculates it with\n"
         "       the settings in force and prints its lines, or saves the solved worksheet to OUT.\n"
         "table  makes the table the screen's Ctrl-T makes: to standard output (text, csv) or to OUT;\n"
         "       with several files OUT is a directory and each table is named after its file.\n"
         "run    runs a calculation script: its READ answers are lines of standard input, its WRITE\n"
         "       output goes to standard output.\n"
         "\n"
         "--settings names a SETTINGS.% file or its directory (default: the current directory's,\n"
         "else the one in $XDG_CONFIG_HOME/kalvix/, ~/.config/kalvix/ when that is unset).\n"
         "No command needs a terminal, and none writes SETTINGS.%. The exit status is 0 when every\n"
         "file was done, 1 when one failed (its message goes to standard error), 2 for bad words.\n";
}

}  // namespace kvx
