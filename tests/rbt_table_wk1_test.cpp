// The arbitrary loan table sent to a spreadsheet file from the real program under a
// pseudo-terminal: the ledger typed and calculated, Ctrl-T, the spreadsheet chosen in the
// output options, and the file proved well formed record by record and read back by
// ssconvert with the ledger's new balances.
#include <gtest/gtest.h>

#include "xterm_keys.h"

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

#include "kalvix_session.h"
#include "wk1/wk1_records.h"

namespace kvx {
namespace {

using namespace xterm;

// Spreadsheet day serials: 1 January 1900 is 1 and 1900 is taken for a leap year.
constexpr double kFeb1st2024 = 45323;
constexpr double kMar1st2024 = 45352;

double Number(const CsvRow& row, std::size_t column) {
  return column < row.size() ? std::strtod(row[column].c_str(), nullptr) : -1;
}

// The number written in a cell, or -1 when the cell holds none.
double CellNumber(const Wk1Walk& walk, uint16_t column, uint16_t row) {
  for (const Wk1Record& r : walk.records)
    if (r.opcode == kWk1OpNumber && r.column == column && r.row == row) return r.value;
  return -1;
}

// The row of the first label with this text, or -1.
int LabelRow(const Wk1Walk& walk, const std::string& text) {
  for (const Wk1Record& r : walk.records)
    if (r.opcode == kWk1OpLabel && r.text == text) return r.row;
  return -1;
}

// 10,000 at 12 % from 1 January 2024 on the 360 basis, payment to payment, paying 50 on
// 1 February and 300 on 1 March: 100.00 and 100.50 of interest, so 10,050.00 and then
// 9,850.50 owed; total payments 350.00, principal 149.50.
void TypeLedger(TerminalSession& t, TempWorkDir& dir) {
  std::string error;
  ASSERT_TRUE(StartOnScreen(t, dir.Path(), "2026-01-05", kAltR, "ARBITRARY LOAN SCREEN", &error)) << error;
  t.Send("10000\t1/1/24\t12\t");
  for (int i = 0; i < 4; ++i) t.Send(" ");  // method 4
  t.Settle();
  t.Send("\r2/1/24\r50\r");
  for (int i = 0; i < 5; ++i) t.Send("\r");
  t.Send("3/1/24\r300\r");
  t.Settle();
  t.Send("c");
  ASSERT_TRUE(t.WaitUntil([&] { return t.RowText(13).find("9,850.50") != std::string::npos; })) << t.RowText(13);
}

TEST(RbtTableWk1, LedgerToASpreadsheetFile) {
  TempWorkDir dir;
  TerminalSession t;
  ASSERT_NO_FATAL_FAILURE(TypeLedger(t, dir));
  const auto shows = [&](const std::string& text) { return WaitForScreenText(t, text); };
  t.Send(kCtrlT);
  ASSERT_TRUE(shows("Output options for table"));
  t.Settle();
  // Detail lines only; down to "Output sent to" and on past the word-processor file and the
  // printer; down to the file name.
  t.Send(std::string(kDown) + kDown + kDown);
  t.Send("   ");
  ASSERT_TRUE(shows("SPREADSHEET FILE"));
  t.Send(kDown);
  t.Send("LEDGER\r");
  ASSERT_TRUE(shows("Any key to return")) << t.RowText(25);

  const std::string wk1 = dir.Path() + "/LEDGER.WK1";
  std::ifstream in(wk1, std::ios::binary);
  ASSERT_TRUE(in.good()) << wk1 << " was not written";
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Wk1Walk walk = WalkWk1(bytes);
  ASSERT_TRUE(walk.ok) << walk.fault;
  // The screen's cells, then the table under its two heading rows and the dashes.
  const int heading = LabelRow(walk, "New Balance");
  ASSERT_GE(heading, 0);
  const uint16_t first = static_cast<uint16_t>(heading + 2);
  EXPECT_EQ(CellNumber(walk, 0, first), kFeb1st2024);
  EXPECT_NEAR(CellNumber(walk, 1, first), 50.00, 1e-9);
  EXPECT_NEAR(CellNumber(walk, 3, first), 100.00, 1e-9);
  EXPECT_NEAR(CellNumber(walk, 6, first), 10050.00, 1e-9);
  EXPECT_EQ(CellNumber(walk, 0, first + 1), kMar1st2024);
  EXPECT_NEAR(CellNumber(walk, 3, first + 1), 100.50, 1e-9);
  EXPECT_NEAR(CellNumber(walk, 6, first + 1), 9850.50, 1e-9);
  const int totals = LabelRow(walk, "Total payments:");
  ASSERT_GT(totals, first + 1);
  EXPECT_NEAR(CellNumber(walk, 1, static_cast<uint16_t>(totals)), 350.00, 1e-9);
  EXPECT_NEAR(CellNumber(walk, 3, static_cast<uint16_t>(totals)), 149.50, 1e-9);

  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(wk1, dir.Path() + "/ledger.csv", rows));
  std::size_t at = 0;
  while (at < rows.size() && !(rows[at].size() > 6 && rows[at][6] == "New Balance")) ++at;
  ASSERT_LT(at + 3, rows.size()) << "no table heading in the sheet";
  EXPECT_NEAR(Number(rows[at + 2], 6), 10050.00, 0.005);
  EXPECT_NEAR(Number(rows[at + 3], 6), 9850.50, 0.005);
  t.Send(" ");
  ASSERT_TRUE(shows("ARBITRARY LOAN SCREEN"));
}

// The same ledger as a workbook: ssconvert reads back its dates as dates, the rate as a
// percent and the balances the screen shows.
TEST(RbtTableWk1, LedgerToAnXlsxWorkbook) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  TempWorkDir dir;
  TerminalSession t;
  ASSERT_NO_FATAL_FAILURE(TypeLedger(t, dir));
  t.Send(kCtrlT);
  ASSERT_TRUE(WaitForScreenText(t, "Output options for table"));
  t.Settle();
  t.Send(std::string(kDown) + kDown + kDown);
  t.Send("     ");  // on past the spreadsheet and the CSV file
  ASSERT_TRUE(WaitForScreenText(t, "XLSX FILE"));
  t.Send(kDown);
  t.Send("LEDGER\r");
  ASSERT_TRUE(WaitForScreenText(t, "Any key to return")) << t.RowText(25);
  std::vector<CsvRow> rows;
  ASSERT_TRUE(ReadBackWithSsconvert(dir.Path() + "/LEDGER.XLSX", dir.Path() + "/ledger.csv", rows, "Gnumeric_Excel:xlsx", true));
  std::vector<CsvRow> dated;
  for (const CsvRow& r : rows)
    if (r.size() > 6 && (r[0] == "02/01/2024" || r[0] == "03/01/2024")) dated.push_back(r);
  ASSERT_EQ(dated.size(), 2u);
  EXPECT_EQ(dated[0][1], "50.00");
  EXPECT_EQ(dated[0][2], "12.0000%");
  EXPECT_EQ(dated[0][3], "100.00");
  EXPECT_EQ(dated[0][6], "10050.00");
  EXPECT_EQ(dated[1][3], "100.50");
  EXPECT_EQ(dated[1][6], "9850.50");
  bool total = false;
  for (const CsvRow& r : rows)
    if (r.size() > 5 && r[0] == "Total") total = r[1] == "350.00" && r[5] == "149.50";
  EXPECT_TRUE(total);
}

}  // namespace
}  // namespace kvx
