// The words of a batch command: `kalvix calc FILE... [-o OUT] [--settings PATH]`,
// `kalvix table FILE... --format text|csv|wk1|xlsx|pdf [-o OUT] [--summary PERIOD]
// [--detail] [--summary-only] [--months LIST] [--settings PATH]`, `kalvix run SCRIPT`, and
// `kalvix --help`. They are told from the interactive program's words by the first word
// alone, so a file name holding an "M" or an "E" never switches the display.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "print/output_engine.h"
#include "tables/summary_months.h"

namespace kvx {

enum class BatchVerb { kNone, kHelp, kCalc, kTable, kRun };

struct BatchArguments {
  BatchVerb verb = BatchVerb::kNone;
  std::vector<std::string> files;
  std::string output;    // -o: a file, or a directory (ends in "/", or several files)
  std::string settings;  // --settings: SETTINGS.% or the directory holding it
  DestinationKind kind = kToTextFile;  // --format
  char summary = kDetailOnly;          // in the table options' letter form
  int month = 12;                      // the first summary month
  std::string error;                   // why the words make no command
};

// The verb of the first word; kNone for the interactive program's words.
BatchVerb BatchVerbOf(std::string_view firstWord);

// The words after the program name, the verb first.
BatchArguments ParseBatchArguments(const std::vector<std::string>& args);

// What `kalvix --help` prints.
std::string BatchHelpText();

// The extension a table of that format gets in an output directory.
std::string_view BatchTableExtension(DestinationKind kind);

}  // namespace kvx
