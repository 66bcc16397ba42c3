// The batch commands through the real binary with no terminal: no TERM, no locale, standard
// input from /dev/null, its own session. The worksheet is a saved AMZ of 10,000 at 12 % in
// 12 monthly payments with the payment blank; the screen solves it to 888.49.
#include <gtest/gtest.h>

#include <regex>

#include "amz_table_fixture.h"
#include "external_tool.h"
#include "files/screen_file.h"
#include "worksheet/screen_entry.h"
#include "batch_run.h"
#include "kalvix_session.h"

namespace kvx {
namespace {

// The loan typed on the AMZ screen and saved with its payment blank.
class BatchCommands : public AmortizationTableOut {
 protected:
  std::vector<LoanCell> LoanCells() const override {
    return {{50, "10000"}, {51, "1/1/26"}, {52, "12"}, {53, "2/1/26"}, {54, "12"}, {56, "12"}};
  }
  void SetUp() override {
    AmortizationTableOut::SetUp();
    ClearComputedCells(kAMZ);
    ASSERT_TRUE(SaveScreenFile(dir_ + "LOAN.AMZ"));
    if (std::getenv("KALVIX_BIN") == nullptr) GTEST_SKIP() << "KALVIX_BIN is not set";
  }
};

TEST_F(BatchCommands, CalcPrintsTheSolvedPaymentAndSavesTheWorksheet) {
  const BatchRun r = Kalvix({"calc", "LOAN.AMZ"}, dir_);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("888.49"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("AMORTIZATION SCREEN"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "SETTINGS.%"));

  const BatchRun saved = Kalvix({"calc", "LOAN.AMZ", "-o", "SOLVED.AMZ"}, dir_);
  EXPECT_EQ(saved.status, 0) << saved.err;
  const BatchRun again = Kalvix({"calc", "SOLVED.AMZ"}, dir_);
  EXPECT_NE(again.out.find("888.49"), std::string::npos) << again.out;
}

TEST_F(BatchCommands, TableCsvIsTheOneCtrlTWrites) {
  const BatchRun r = Kalvix({"table", "LOAN.AMZ", "--format", "csv"}, dir_);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<CsvRow> rows = ReadCsvRows(dir_ + ".stdout");
  int payments = 0;
  for (const CsvRow& row : rows)
    if (row.size() > 5 && std::regex_match(row[0], std::regex("\\d+"))) ++payments;
  EXPECT_EQ(payments, 12) << r.out;
  EXPECT_NE(r.out.find(",2027-01-01,888.49,8.80,879.69,0.00,661.85\r\n"), std::string::npos) << r.out;

  // The screen's Ctrl-T on the same worksheet, solved.
  ASSERT_TRUE(LoadScreenFile(dir_ + "LOAN.AMZ", 0, kAMZ));
  BeginKeyCommand();
  SetWorksheetFlag(kFlagCalcRequested);
  CalculateAmortization(0);
  ClearWorksheetFlag(kFlagCalcRequested);
  Table(kToCsvFile, dir_ + "SCREEN.CSV", kDetailOnly);
  EXPECT_EQ(r.out, Text(dir_ + "SCREEN.CSV"));

  // Summaries as flags: one line a year.
  const BatchRun yearly = Kalvix({"table", "LOAN.AMZ", "--format", "text", "--summary", "annual", "--months", "12"}, dir_);
  EXPECT_EQ(yearly.status, 0) << yearly.err;
  EXPECT_NE(yearly.out.find("Subtotal:"), std::string::npos) << yearly.out;
}

TEST_F(BatchCommands, SeveralFilesEachFailureReportedAndTheRestDone) {
  std::filesystem::copy_file(dir_ + "LOAN.AMZ", dir_ + "LOAN2.AMZ");
  std::ofstream(dir_ + "BROKEN.AMZ") << "not a worksheet at all, but long enough to be read as one maybe";
  std::filesystem::create_directory(dir_ + "OUT");
  const BatchRun r = Kalvix({"table", "LOAN.AMZ", "BROKEN.AMZ", "LOAN2.AMZ", "--format", "xlsx", "-o", "OUT/"}, dir_);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(std::regex_search(r.err, std::regex("^BROKEN\\.AMZ: \\S"))) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "OUT/LOAN.XLSX"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "OUT/LOAN2.XLSX"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "OUT/BROKEN.XLSX"));
  if (ToolInstalled("ssconvert")) {
    std::vector<CsvRow> rows;
    EXPECT_TRUE(ReadBackWithSsconvert(dir_ + "OUT/LOAN2.XLSX", dir_ + "loan2.csv", rows, "Gnumeric_Excel:xlsx", true));
  }
}

TEST_F(BatchCommands, TheCalculationsMessageGoesToStandardErrorVerbatim) {
  // Twelve payments of 10 never repay 10,000: no rate does it.
  ResetCellStore();
  for (const auto& [column, text] : std::vector<LoanCell>{{50, "10000"}, {51, "1/1/26"}, {53, "2/1/26"}, {54, "12"}, {57, "10"}}) {
    BeginKeyCommand();
    ASSERT_FALSE(EntryFailed(AcceptEntry(8, 1, column, text))) << column;
  }
  ASSERT_TRUE(SaveScreenFile(dir_ + "SHORT.AMZ"));
  const BatchRun r = Kalvix({"calc", "SHORT.AMZ"}, dir_);
  // The screen's own message for the same worksheet.
  reporter_.messages.clear();
  BeginKeyCommand();
  SetWorksheetFlag(kFlagCalcRequested);
  SetCalculateKeyPressed(true);
  CalculateAmortization(0);
  SetCalculateKeyPressed(false);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(r.status, 1);
  std::string shown = reporter_.messages[0];
  while (!shown.empty() && shown.back() == ' ') shown.pop_back();
  EXPECT_EQ(r.err, "SHORT.AMZ: " + shown + "\n");
  EXPECT_EQ(r.out, "");

  // A worksheet with nothing on it: the calculate key's own word for it.
  ResetCellStore();
  ASSERT_TRUE(SaveScreenFile(dir_ + "EMPTY.AMZ"));
  const BatchRun empty = Kalvix({"calc", "EMPTY.AMZ"}, dir_);
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(std::regex_match(empty.err, std::regex("EMPTY\\.AMZ: [^\\n]+\\n"))) << empty.err;
}

TEST_F(BatchCommands, ClosedStandardOutputEndsQuietlyWithFailure) {
  const BatchRun r = Kalvix({"table", "LOAN.AMZ", "--format", "text"}, dir_, true);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(BatchCommands, HelpListsTheCommandsAndBadWordsAreRefused) {
  const BatchRun help = Kalvix({"--help"}, dir_);
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"kalvix calc", "kalvix table", "kalvix run", "--format", "--summary-only"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  const BatchRun bad = Kalvix({"table", "LOAN.AMZ", "--format", "doc"}, dir_);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--format is one of text, csv, wk1, xlsx, pdf"), std::string::npos) << bad.err;
}

// A script's answers come from standard input and its WRITE output goes to standard output;
// a script with a mistake logs it to standard error and fails.
TEST_F(BatchCommands, RunTakesTheScriptsAnswersFromStandardInput) {
  const char* source = std::getenv("KVX_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "KVX_SOURCE_DIR is not set";
  std::filesystem::copy_file(std::string(source) + "/support/scripts/LOANPMT.KVX", dir_ + "LOANPMT.KVX");
  const BatchRun r = Kalvix({"run", "LOANPMT.KVX"}, dir_, false, "243400\n5.25\n348\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Monthly payment: 1,363.29\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  std::ofstream(dir_ + "BAD.KVX") << "WRITE \"x\"\nBOGUS 1\n";
  const BatchRun bad = Kalvix({"run", "BAD.KVX"}, dir_);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("BOGUS"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace kvx
