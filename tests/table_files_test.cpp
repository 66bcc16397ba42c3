// The amortization table as CSV, XLSX, PDF and SVG files, each read back by a reader of
// its own (ssconvert, pdftotext and pdfinfo, xmllint) and held against the table the
// program shows: 10,000 at 12 % in 12 monthly payments from 1 February 2026 pays 888.49 a
// month and 661.85 of interest in all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "amz_table_fixture.h"
#include "external_tool.h"
#include "kalvix_session.h"
#include "xterm_keys.h"
#include "tables/table_job.h"

namespace kvx {
namespace {

class TwelvePaymentTable : public AmortizationTableOut {
 protected:
  std::vector<LoanCell> LoanCells() const override {
    return {{50, "10000"}, {51, "1/1/26"}, {52, "12"}, {53, "2/1/26"}, {54, "12"}, {56, "12"}};
  }
};

// The figures of the screen's table for the same loan.
constexpr const char* kPayment = "888.49";

std::vector<CsvRow> DetailRows(const std::vector<CsvRow>& rows) {
  std::vector<CsvRow> found;
  for (const CsvRow& r : rows)
    if (r.size() > 1 && std::regex_match(r[1], std::regex(R"(\d{4}-\d\d-\d\d)"))) found.push_back(r);
  return found;
}

TEST_F(TwelvePaymentTable, CsvHoldsTheScheduleWithIsoDatesAndCrLf) {
  const std::string path = dir_ + "LOAN.CSV";
  Table(kToCsvFile, path, kDetailOnly);
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::string csv = Text(path);
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "No.,Date,Payment,Interest,Principal,Balance,Interest to date");
  // Every record ends in CR LF, and there is no bare LF.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), std::count(csv.begin(), csv.end(), '\r'));
  EXPECT_NE(csv.find("1,2026-02-01,888.49,100.00,788.49,9211.51,100.00\r\n"), std::string::npos) << csv;

  const std::vector<CsvRow> rows = DetailRows(ReadCsvRows(path));
  ASSERT_EQ(rows.size(), 12u) << csv;
  EXPECT_EQ(rows.back()[1], "2027-01-01");
  EXPECT_EQ(rows.back()[5], "0.00");
  EXPECT_EQ(rows.back()[6], "661.85");
  EXPECT_NE(csv.find(",Total,10661.85,661.85,10000.00,,\r\n"), std::string::npos) << csv;

  // Each row's interest, principal and balance as the program's own table shows them.
  const std::string textPath = dir_ + "LOAN.TXT";
  Table(kToTextFile, textPath, kDetailOnly);
  const std::string text = Text(textPath);
  for (const CsvRow& r : rows) {
    std::string balance = r[5];
    if (balance.size() > 6) balance.insert(balance.size() - 6, ",");
    const std::regex line(" +" + r[0] + " +[ 0-9/]{8} +" + r[3] + " +" + r[4] + " +" + balance + " +" + r[6]);
    EXPECT_TRUE(std::regex_search(text, line)) << r[0] << " " << r[3] << " " << r[4] << " " << balance << "\n" << text;
  }
}

TEST_F(TwelvePaymentTable, XlsxReadsBackInSsconvertWithDateCellsAndTheSameFigures) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  const std::string path = dir_ + "LOAN.XLSX";
  Table(kToXlsxFile, path, 'Y');
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(path, dir_ + "loan.csv", rows, "Gnumeric_Excel:xlsx", true));
  ASSERT_GT(rows.size(), 12u);
  const std::string shown = Text(dir_ + "loan.csv");
  EXPECT_EQ(rows[0][0], "Amortization schedule") << shown;
  // The terms above the table: the amount in the thousands format, the rate as a percent.
  bool amount = false, rate = false;
  for (const CsvRow& r : rows) {
    if (r.size() > 1 && r[0] == "Amount borrowed") amount = r[1] == "10000.00";
    if (r.size() > 1 && r[0] == "Annual rate") rate = r[1] == "12.0000%";
  }
  EXPECT_TRUE(amount);
  EXPECT_TRUE(rate);
  // Dates come back formatted as dates, amounts as the screen shows them.
  std::vector<CsvRow> payments;
  for (const CsvRow& r : rows)
    if (r.size() > 6 && std::regex_match(r[0], std::regex(R"(\d+)")) && std::regex_match(r[1], std::regex(R"(\d\d/\d\d/\d{4})")))
      payments.push_back(r);
  ASSERT_EQ(payments.size(), 12u) << shown;
  EXPECT_EQ(payments[0][1], "02/01/2026");
  EXPECT_EQ(payments[0][2], kPayment);
  EXPECT_EQ(payments.back()[5], "0.00");
  bool subtotal = false, total = false;
  for (const CsvRow& r : rows) {
    if (r.size() > 3 && r[1] == "Subtotal") subtotal = true;
    if (r.size() > 3 && r[1] == "Total") total = r[3] == "661.85";
  }
  EXPECT_TRUE(subtotal);
  EXPECT_TRUE(total);
}

TEST_F(TwelvePaymentTable, PdfHoldsThePaymentOnItsFirstPageAndAChart) {
  if (!ToolInstalled("pdftotext")) GTEST_SKIP() << "pdftotext (Debian poppler-utils) is not installed";
  const std::string path = dir_ + "LOAN.PDF";
  Table(kToPdfFile, path, kDetailOnly);
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::string info = ToolOutput({"pdfinfo", path}, dir_ + "info.txt");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  const std::string first = ToolOutput({"pdftotext", "-f", "1", "-l", "1", "-layout", path, "-"}, dir_ + "p1.txt");
  EXPECT_NE(first.find(kPayment), std::string::npos) << first;
  EXPECT_NE(first.find("661.85"), std::string::npos) << first;
  EXPECT_NE(first.find("Page 1 of 2"), std::string::npos) << first;
  const std::string chart = ToolOutput({"pdftotext", "-f", "2", "-l", "2", path, "-"}, dir_ + "p2.txt");
  EXPECT_NE(chart.find("Balance"), std::string::npos) << chart;
  EXPECT_NE(chart.find("Payment date"), std::string::npos) << chart;
}

TEST_F(TwelvePaymentTable, SvgNameUnderPdfWritesTheChartAloneWithOnePolylineASeries) {
  if (!ToolInstalled("xmllint")) GTEST_SKIP() << "xmllint (Debian libxml2-utils) is not installed";
  const std::string path = dir_ + "LOAN.SVG";
  Table(kToPdfFile, path, kDetailOnly);
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  EXPECT_EQ(RunTool({"xmllint", "--noout", path}, ""), 0);
  const std::string count =
      ToolOutput({"xmllint", "--xpath", "count(//*[local-name()='polyline'])", path}, dir_ + "count.txt");
  EXPECT_EQ(count, "3\n");
  for (int k = 1; k <= 3; ++k) {
    const std::string points = ToolOutput(
        {"xmllint", "--xpath", "string((//*[local-name()='polyline'])[" + std::to_string(k) + "]/@points)", path},
        dir_ + "points.txt");
    EXPECT_EQ(std::count(points.begin(), points.end(), ','), 12) << points;
  }
}

TEST_F(TwelvePaymentTable, AFileThatCannotBeMadeIsNamedInTheMessage) {
  const std::string path = dir_ + "GONE/LOAN.XLSX";
  Table(kToXlsxFile, path, kDetailOnly);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], "Error - cannot open file \"" + path + "\".");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(TwelvePaymentTable, AFailedWriteLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  const std::string path = dir_ + "LOAN.CSV";
  std::ofstream(path) << "old table\n";
  ::chmod(dir_.c_str(), 0500);  // the directory refuses the temporary file
  Table(kToCsvFile, path, kDetailOnly);
  ::chmod(dir_.c_str(), 0700);
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_NE(reporter_.messages[0].find(path), std::string::npos) << reporter_.messages[0];
  EXPECT_EQ(Text(path), "old table\n");
}

// Esc while the table goes to the file: the file is still whole, with the rows written
// before the stop, and says so.
TEST_F(TwelvePaymentTable, StoppedTableStillMakesAWholeFile) {
  if (!ToolInstalled("pdfinfo") || !ToolInstalled("ssconvert")) GTEST_SKIP() << "poppler-utils or gnumeric missing";
  const struct {
    DestinationKind kind;
    const char* name;
  } cases[] = {{kToPdfFile, "STOP.PDF"}, {kToXlsxFile, "STOP.XLSX"}, {kToCsvFile, "STOP.CSV"}};
  for (const auto& c : cases) {
    reporter_.messages.clear();
    console_.PushKey(27, 1);
    const std::string path = dir_ + c.name;
    Table(c.kind, path, kDetailOnly);
    ASSERT_EQ(reporter_.messages.size(), 1u) << c.name;
    EXPECT_EQ(reporter_.messages[0], "Table stopped: the file holds the rows written before Esc.");
    std::string text;
    if (c.kind == kToPdfFile) {
      EXPECT_EQ(RunTool({"pdfinfo", path}, ""), 0);
      text = ToolOutput({"pdftotext", path, "-"}, dir_ + "stop.txt");
    } else if (c.kind == kToXlsxFile) {
      std::vector<CsvRow> rows;
      ASSERT_TRUE(ReadBackWithSsconvert(path, dir_ + "stop.csv", rows, "Gnumeric_Excel:xlsx", true));
      text = Text(dir_ + "stop.csv");
    } else {
      text = Text(path);
    }
    EXPECT_NE(text.find("topped before"), std::string::npos) << c.name << "\n" << text;
  }
}

// The real program with the twelve-payment loan typed and solved on AMZ.
void SolveOnAmz(TerminalSession& t, TempWorkDir& dir) {
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", xterm::kAltA, "AMORTIZATION SCREEN", &error)) << error;
  t.Send("10000\t1/1/26\t12\t2/1/26\t12");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, kPayment)) << t.RowText(6);
  t.Settle();
}

// Through the real program: the loan solved on AMZ, Ctrl-T, the destination cycled on to
// PDF FILE and then to XLSX FILE, a name, Enter.
TEST(TableFilesTerminal, CtrlTToPdfAndToXlsxWritesFilesTheReadersOpen) {
  if (!ToolInstalled("pdftotext") || !ToolInstalled("ssconvert")) GTEST_SKIP() << "poppler-utils or gnumeric missing";
  TempWorkDir dir;
  TerminalSession t;
  ASSERT_NO_FATAL_FAILURE(SolveOnAmz(t, dir));
  const auto shows = [&](const std::string& text) { return WaitForScreenText(t, text); };
  // SCREEN -> WORD PROC FILE -> PRINTER -> SPREADSHEET FILE -> CSV FILE -> XLSX FILE -> PDF FILE,
  // and on from PDF FILE (the destination stays from one table to the next) round to XLSX FILE.
  const struct {
    int steps;
    const char* shown;
    const char* name;  // the name stays from one table to the next
    const char* file;
  } runs[] = {{6, "PDF FILE", "LOAN", "/LOAN.PDF"}, {6, "XLSX FILE", "", "/LOAN.XLSX"}};
  for (const auto& run : runs) {
    t.Send("\x14");  // Ctrl-T
    ASSERT_TRUE(shows("Output options for table"));
    t.Send(xterm::kDown);  // detail lines only: from the first field straight to the fourth
    t.Send(std::string(static_cast<std::size_t>(run.steps), ' '));
    ASSERT_TRUE(shows(run.shown)) << run.shown;
    t.Send(xterm::kDown);
    t.Send(std::string(run.name) + "\r");
    ASSERT_TRUE(shows("Any key to return")) << t.RowText(25);
    t.Send("\x1b");
    ASSERT_TRUE(shows("AMORTIZATION SCREEN"));
    t.Settle();
    ASSERT_TRUE(std::filesystem::exists(dir.Path() + run.file)) << run.file;
  }
  const std::string text = ToolOutput({"pdftotext", dir.Path() + "/LOAN.PDF", "-"}, dir.Path() + "/pdf.txt");
  EXPECT_NE(text.find(kPayment), std::string::npos) << text;
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(dir.Path() + "/LOAN.XLSX", dir.Path() + "/xlsx.csv", rows, "Gnumeric_Excel:xlsx", true));
  bool found = false;
  for (const CsvRow& r : rows)
    if (r.size() > 2 && r[0] == "1" && r[1] == "02/01/2026") found = r[2] == kPayment;
  EXPECT_TRUE(found);
}

// In the table viewer G draws the balance in block characters; any key brings the table back.
TEST(TableFilesTerminal, ViewerDrawsTheBalanceChartOnG) {
  TempWorkDir dir;
  TerminalSession t;
  ASSERT_NO_FATAL_FAILURE(SolveOnAmz(t, dir));
  t.Send("\x14");  // Ctrl-T, then F10 on the screen destination
  ASSERT_TRUE(WaitForScreenText(t, "Output options for table"));
  t.Send(xterm::kF10);
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(25).find("Exit") != std::string::npos; })) << t.RowText(25);
  t.Settle();
  const std::string tableRow = t.RowText(15);
  t.Send("g");
  ASSERT_TRUE(t.WaitForText(1, "Balance over time: Amortization schedule")) << t.RowText(1);
  t.Settle();
  EXPECT_NE(t.RowText(25).find("Any key returns to the table"), std::string::npos) << t.RowText(25);
  // The balance falls: fewer columns of blocks reach the top than stand on the base.
  const auto blocks = [&](int row) {
    const std::string text = t.RowText(row);
    int n = 0;
    for (std::size_t at = text.find("\u2588"); at != std::string::npos; at = text.find("\u2588", at + 1)) ++n;
    return n;
  };
  EXPECT_GT(blocks(3), 0) << t.RowText(3);
  EXPECT_GT(blocks(21), 3 * blocks(3)) << t.RowText(21);
  EXPECT_NE(t.RowText(23).find("Feb"), std::string::npos) << t.RowText(23);
  t.Send(" ");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(15) == tableRow; })) << t.RowText(15);
}

}  // namespace
}  // namespace kvx
