// The amortization table of a solved loan sent to a word-processor file and to a
// spreadsheet file, the spreadsheet read back by ssconvert; and the same through the real
// program under a pseudo-terminal: a loan solved on AMZ, Ctrl-T, the spreadsheet chosen in
// the output options, and the file that opens with the schedule's values. The loan is the
// published cent-rounded schedule: 50,000 at 13.25 % for 25 years, typed payment 573.35,
// whose year 2 (payments 13 to 24) has interest 6,570.72, principal 309.48 and leaves
// 49,419.21 owed.
#include <gtest/gtest.h>

#include "external_tool.h"
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "amz_table_fixture.h"
#include "kalvix_session.h"
#include "amortization/amz_calc.h"
#include "amortization/amz_screen.h"
#include "amortization/amz_table.h"
#include "files/file_places.h"
#include "tables/table_options.h"
#include "worksheet/calc_frame.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"


namespace kvx {
namespace {



double Number(const CsvRow& row, std::size_t column) {
  return column < row.size() ? std::strtod(row[column].c_str(), nullptr) : -1;
}

// The rows whose first cell is the subtotal label.
std::vector<CsvRow> Subtotals(const std::vector<CsvRow>& rows) {
  std::vector<CsvRow> found;
  for (const CsvRow& r : rows)
    if (!r.empty() && r[0] == "Subtot:") found.push_back(r);
  return found;
}

void ExpectYearTwo(const std::vector<CsvRow>& rows) {
  const std::vector<CsvRow> subtotals = Subtotals(rows);
  ASSERT_GE(subtotals.size(), 2u);
  EXPECT_NEAR(Number(subtotals[1], 1), 49419.21, 0.005);  // outstanding principal
  EXPECT_NEAR(Number(subtotals[1], 2), 309.48, 0.005);    // principal this period
  EXPECT_NEAR(Number(subtotals[1], 3), 6570.72, 0.005);   // interest this period
}

TEST_F(AmortizationTableOut, TextFileHoldsTheYearTwoSubtotalAndAppendsTheNextTable) {
  const std::string path = dir_ + "LOAN.TXT";
  Table(kToTextFile, path);
  const std::string first = Text(path);
  // Each December ends a year: dashes, then the year's interest, principal and balance,
  // and the interest to date (year 1 paid 6,608.89 of it).
  const std::string year2 = "  Subtotal:           6,570.72          309.48       49,419.21       13,179.61";
  const std::size_t at = first.find(year2);
  ASSERT_NE(at, std::string::npos) << first.substr(0, 3000);
  EXPECT_EQ(first.substr(at - 81, 81), std::string(80, '-') + "\n");
  EXPECT_NE(first.find("Total payments: "), std::string::npos);
  // At the end the screen, sent elsewhere, showed the heading, six rows and "...".
  ASSERT_FALSE(console_.shots.empty());
  const std::vector<std::string>& shown = console_.shots.back();
  EXPECT_EQ(shown[kAmzTableTop + 3].substr(0, 14), "   1   1/ 1/27") << shown[kAmzTableTop + 3];
  EXPECT_EQ(shown[kAmzTableTop + 9].substr(0, 4), "... ") << shown[kAmzTableTop + 9];
  EXPECT_NE(shown[24].find("Any key to return"), std::string::npos) << shown[24];

  Table(kToTextFile, path);
  const std::string both = Text(path);
  EXPECT_EQ(both.substr(0, first.size()), first);
  EXPECT_EQ(both.substr(first.size(), 2), "\n\f");
  EXPECT_EQ(both.size(), 2 * first.size() + 2);
  EXPECT_TRUE(reporter_.messages.empty());
}

TEST_F(AmortizationTableOut, SpreadsheetReadBackHoldsTheSchedule) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  const std::string path = dir_ + "LOAN.WK1";
  Table(kToSpreadsheet, path);
  ASSERT_TRUE(std::filesystem::exists(path)) << (reporter_.messages.empty() ? "" : reporter_.messages[0]);
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(path, dir_ + "loan.csv", rows));
  ExpectYearTwo(rows);
  // The screen's own cells come first: the amount borrowed on row 3.
  ASSERT_GT(rows.size(), 2u);
  EXPECT_NEAR(Number(rows[2], 0), 50000, 1e-9);
}

TEST(AmortizationTableTerminal, CtrlTToSpreadsheetOpensInSsconvert) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  TempWorkDir dir;
  TerminalSession t;
  std::string error;
  ASSERT_TRUE(StartKalvix(t, TerminalOptions{}, dir.Path(), "2026-11-01", &error)) << error;
  t.Send("\x1b" "a");
  ASSERT_TRUE(t.WaitForText(1, "AMORTIZATION SCREEN"));
  // Amount, loan date, rate, first payment, #of Pds; Pmts /Yr keeps its 12; the payment.
  t.Send("50000\t12/1/26\t13.25\t1/1/27\t300\t\t\t573.35");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitForText(6, "12/ 1/51")) << t.RowText(6);  // the last payment date
  t.Settle();

  const auto shows = [&](const std::string& text) {
    return t.WaitUntil([&] {
      for (const std::string& row : t.ScreenText())
        if (row.find(text) != std::string::npos) return true;
      return false;
    });
  };
  t.Send("\x14");  // Ctrl-T
  ASSERT_TRUE(shows("Output options for table"));
  const std::string down = "\x1b[B";
  t.Send(" ");  // DETAIL & SUMMARY, ANNUAL after December
  t.Send(down + down + down);
  t.Send("   ");  // SCREEN -> WORD PROC FILE -> PRINTER -> SPREADSHEET FILE
  ASSERT_TRUE(shows("SPREADSHEET FILE"));
  t.Send(down);
  t.Send("LOAN\r");
  ASSERT_TRUE(shows("Any key to return")) << t.RowText(25);
  const std::string wk1 = dir.Path() + "/LOAN.WK1";
  ASSERT_TRUE(std::filesystem::exists(wk1));
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(wk1, dir.Path() + "/loan.csv", rows));
  ExpectYearTwo(rows);
  t.Send("\x1b");
  ASSERT_TRUE(shows("AMORTIZATION SCREEN"));
}

}  // namespace
}  // namespace kvx
