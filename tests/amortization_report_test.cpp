// The amortization table as data and the files made from it, read back by pdftotext and
// xmllint: a 360-payment loan whose PDF repeats its column headings on every page, and a
// loan with a balloon and a rate change whose chart marks both at their dates.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../loans/amortization/tests/amz_test_loans.h"
#include "external_tool.h"
#include "fincore/calc_flags.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "amortization/amz_solve.h"
#include "amortization/amz_table_report.h"
#include "tables/pdf_table.h"
#include "tables/svg_chart.h"
#include "tables/table_chart.h"

namespace kvx {
namespace {

TableReport ReportOf(AmzLoan loan) {
  ResetCalcFlags();
  AmzTable table;
  EXPECT_TRUE(BuildAmzTable(loan, AmzTableChoice{}, table));
  TableReport report;
  StartAmzReport(report, loan, table);
  for (const AmzTableLine& line : table.lines) AddAmzReportLine(report, line, true);
  EndAmzReport(report, table, true);
  return report;
}

// 50,000 at 11.5 % over 360 months: 495.15 a month.
AmzLoan ThirtyYears() {
  AmzLoan loan = MakeLoan(LoanSettings{}, 50000, 11.5, 12, 360, MakeDate(2027, 1, 1));
  EXPECT_TRUE(SolvePayment(loan));
  return loan;
}

class AmzReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-amzr-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    dir_ += '/';
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ + name, std::ios::binary) << bytes;
    return dir_ + name;
  }
  std::string dir_;
};

TEST_F(AmzReportFiles, LongPdfRepeatsItsHeadingsOnEveryPageAndHoldsTheFirstAndLastPayments) {
  if (!ToolInstalled("pdftotext")) GTEST_SKIP() << "pdftotext (Debian poppler-utils) is not installed";
  const TableReport report = ReportOf(ThirtyYears());
  ASSERT_EQ(report.rows.size(), 361u);  // 360 payments and the total
  const std::string pdf = Write("LONG.PDF", PdfTableBytes(report, kLetterPaper));
  const std::string info = ToolOutput({"pdfinfo", pdf}, dir_ + "info.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Pages: +(\\d+)"))) << info;
  const int pages = std::stoi(m[1]);
  EXPECT_GE(pages, 7);
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  // Every page of the table opens with the column headings; the last page is the chart.
  for (int p = 1; p < pages; ++p) {
    const std::string text = ToolOutput({"pdftotext", "-layout", "-f", std::to_string(p), "-l", std::to_string(p), pdf, "-"},
                                        dir_ + "page.txt");
    EXPECT_TRUE(std::regex_search(text, std::regex("No\\. +Date +Payment +Interest +Principal +Balance +Interest to date")))
        << "page " << p << "\n" << text;
    EXPECT_NE(text.find("Page " + std::to_string(p) + " of " + std::to_string(pages)), std::string::npos) << text;
  }
  const std::string all = ToolOutput({"pdftotext", "-layout", pdf, "-"}, dir_ + "all.txt");
  EXPECT_TRUE(std::regex_search(all, std::regex(" 1 +01/01/2027 +495\\.15 ")));
  EXPECT_TRUE(std::regex_search(all, std::regex("(^|\\s)360 +12/01/2056 +")));
}

TEST_F(AmzReportFiles, ChartMarksTheBalloonAndTheRateChangeAtTheirDates) {
  if (!ToolInstalled("xmllint")) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
  AmzLoan loan = ThirtyYears();
  loan.extended = true;
  AmzRateChange change;
  change.line = 1;
  change.date = AmzPaymentDate(loan, 60);
  change.rate = RateEntry(RateColumn::kAmzRate, 0.0975, 12, loan.conv);
  change.rateGiven = true;
  loan.options.changes.push_back(change);
  AmzBalloon balloon;
  balloon.line = 1;
  balloon.date = AmzPaymentDate(loan, 120);
  balloon.amount = 10000;
  balloon.amountGiven = true;
  loan.options.balloons.push_back(balloon);
  const TableReport report = ReportOf(loan);
  ASSERT_EQ(report.marks.size(), 2u);

  const std::string svg = Write("CHART.SVG", SvgChartText(report));
  ASSERT_EQ(RunTool({"xmllint", "--noout", svg}, ""), 0);
  const auto xpath = [&](const std::string& path) { return ToolOutput({"xmllint", "--xpath", path, svg}, dir_ + "x.txt"); };
  EXPECT_EQ(xpath("count(//*[local-name()='polyline'])"), "3\n");
  const std::string balance = xpath("string((//*[local-name()='polyline'])[3]/@points)");
  // One point a payment row: its x is where the row's date stands.
  std::vector<std::string> xs;
  const std::regex point("([0-9.]+),[0-9.]+");
  for (std::sregex_iterator it(balance.begin(), balance.end(), point), end; it != end; ++it)
    xs.push_back((*it)[1]);
  ASSERT_EQ(xs.size(), 360u);
  // The dashed marks stand at the x of payment 60 and payment 120.
  const std::string marks = xpath("//*[local-name()='line'][@stroke-dasharray]/@x1");
  EXPECT_NE(marks.find("x1=\"" + xs[59] + "\""), std::string::npos) << marks << " vs " << xs[59];
  EXPECT_NE(marks.find("x1=\"" + xs[119] + "\""), std::string::npos) << marks << " vs " << xs[119];
  const std::string words = xpath("string(//*[local-name()='svg'])");
  EXPECT_NE(words.find("Rate change " + DateText(change.date)), std::string::npos) << words;
  EXPECT_NE(words.find("Balloon " + DateText(balloon.date)), std::string::npos) << words;
}

}  // namespace
}  // namespace kvx
