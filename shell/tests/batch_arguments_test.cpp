// The batch command words: the summary flags in the table options' letter form, and the
// words that make no command.
#include <gtest/gtest.h>

#include "shell/batch_arguments.h"

namespace kvx {
namespace {

// The first word alone decides whether this is a batch command. The words expected to give kNone
// include display words, a support path and a file name, which must keep their interactive
// meaning. CALC is among them because the verbs match in lower case only.
TEST(BatchArguments, OnlyTheFirstWordMakesABatchCommand) {
  EXPECT_EQ(BatchVerbOf("calc"), BatchVerb::kCalc);
  EXPECT_EQ(BatchVerbOf("table"), BatchVerb::kTable);
  EXPECT_EQ(BatchVerbOf("run"), BatchVerb::kRun);
  EXPECT_EQ(BatchVerbOf("--help"), BatchVerb::kHelp);
  for (const char* w : {"MONO", "M", "E", "=support", "@k", "CALC", "LOAN.AMZ"}) EXPECT_EQ(BatchVerbOf(w), BatchVerb::kNone) << w;
  // A file named like a display word is a file after the verb.
  const BatchArguments a = ParseBatchArguments({"calc", "M", "E.AMZ"});
  EXPECT_TRUE(a.error.empty()) << a.error;
  EXPECT_EQ(a.files, (std::vector<std::string>{"M", "E.AMZ"}));
}

// The summary letter is a capital when detail rows are kept and small with --summary-only, so
// quarterly gives 'q' here and semi gives 'S'. The month is the first of the --months list:
// 3,6,9,12 gives 3. Without --months it is 12 for annual and for no summary, but 1 for monthly.
TEST(BatchArguments, SummaryFlagsGiveTheOptionsLetterAndMonth) {
  const struct {
    std::vector<std::string> words;
    char summary;
    int month;
  } cases[] = {
      {{"table", "L.AMZ", "--format", "csv"}, kDetailOnly, 12},
      {{"table", "L.AMZ", "--format", "csv", "--detail"}, kDetailOnly, 12},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "annual"}, 'A', 12},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "annual", "--months", "6"}, 'A', 6},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "quarterly", "--summary-only", "--months", "3,6,9,12"}, 'q', 3},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "semi", "--months", "1,7"}, 'S', 1},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "monthly", "--summary-only"}, 'm', 1},
  };
  for (const auto& c : cases) {
    const BatchArguments a = ParseBatchArguments(c.words);
    EXPECT_TRUE(a.error.empty()) << a.error;
    // The last word labels a failure, so a case must have at least one word.
    EXPECT_EQ(a.summary, c.summary) << c.words.back();
    EXPECT_EQ(a.month, c.month) << c.words.back();
    EXPECT_EQ(a.kind, kToCsvFile);
  }
}

// Errors are compared as whole text, so rewording a message means changing it here too. A list can
// fail in two ways: 13 is no month number, while 3,7 are valid months that lie four apart and so
// do not fit quarters. The same option can be right for one verb and unknown to another, as
// --format is for calc.
TEST(BatchArguments, WordsThatMakeNoCommandSayWhy) {
  const struct {
    std::vector<std::string> words;
    const char* error;
  } cases[] = {
      {{"table", "L.AMZ"}, "table needs --format text, csv, wk1, xlsx or pdf"},
      {{"table", "L.AMZ", "--format", "doc"}, "--format is one of text, csv, wk1, xlsx, pdf"},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "weekly"}, "--summary is one of annual, yearly, semi, quarterly, monthly"},
      {{"table", "L.AMZ", "--format", "csv", "--summary-only"}, "--summary-only and --months need --summary"},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "quarterly", "--months", "3,7"}, "--months does not fit the summary period"},
      {{"table", "L.AMZ", "--format", "csv", "--summary", "annual", "--months", "13"}, "--months takes month numbers 1 to 12 separated by commas"},
      {{"calc"}, "no worksheet file named"},
      {{"calc", "L.AMZ", "-o"}, "-o needs a value"},
      {{"calc", "L.AMZ", "--format", "csv"}, "unknown option --format"},
      {{"run"}, "run needs a script file"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBatchArguments(c.words).error, c.error) << c.words.back();
}

}  // namespace
}  // namespace kvx
