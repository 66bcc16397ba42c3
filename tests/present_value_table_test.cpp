// The present-value table made from the screen as a user makes it: the payments typed and
// calculated, Ctrl-T, the output options chosen in their dialog, and the table written to a
// word-processor file and to a spreadsheet file, which ssconvert reads back.
#include <gtest/gtest.h>

#include "batch_run.h"
#include "external_tool.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "present_value_fixture.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "files/actuarial_record.h"
#include "files/file_places.h"
#include "files/screen_file.h"
#include "print/output_engine.h"
#include "tables/table_options.h"
#include "tables/table_viewer.h"
#include "wk1/wk1_records.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/key_loop.h"
#include "life/life_contingency.h"
#include "life/life_table_file.h"
#include "present_value/present_value_cells.h"
#include "present_value/present_value_screen.h"
#include "present_value/present_value_table.h"
#include "windows/attributes.h"
#include "worksheet/block_scroll.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_draw.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/rate_columns.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_flags.h"


namespace kvx {
namespace {

class PresentValueTable : public PresentValueScreenTest {
 protected:
  void SetUp() override {
    PresentValueScreenTest::SetUp();
    char pattern[] = "/tmp/kvx-pv-table-XXXXXX";
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    SettingsInForce().wordProcessorPath.Set(dir_);
    SettingsInForce().spreadsheetPath.Set(dir_);
    SettingsInForce().networkPath.Set(dir_);
    // The shipped templates, as the build leaves them.
    if (const char* build = std::getenv("KVX_BINARY_DIR")) SetSupportDirectory(std::string(build) + "/share/kalvix/");
    TheOutput() = OutputChannel{};
    TheTableOptions() = TableOptions{};
    WirePresentValueTables();
  }
  void TearDown() override {
    SetPresentValueTableMaker(nullptr);
    FreeViewer();
    TheTableOptions() = TableOptions{};
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    PresentValueScreenTest::TearDown();
  }

  // The worksheet of the screen tests, calculated at a 5 % yield as of 1/1/26.
  void Calculated() {
    TypePayments();
    ASSERT_TRUE(GoToCell(kPvAsOf, 20, 0));
    Type("1/1/26");
    ASSERT_TRUE(GoToCell(kPvYield, 20, 0));
    Type("5");
    Type("C");
    ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  }
  // Ctrl-T, then in the options: down to "Output sent to", the destination stepped on
  // `steps` times, down to the file name, the name typed and Enter.
  void TableTo(int steps, std::string_view name) {
    con_.PushKey(20, 0x14);
    con_.PushKey(0, 0x50);
    for (int i = 0; i < steps; ++i) con_.PushChar(' ');
    con_.PushKey(0, 0x50);
    con_.PushText(std::string(name));
    con_.PushKey(13, 28);
    HandleKey();
  }

  std::string dir_;
};


std::vector<std::string> TextLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const std::string* LineStarting(const std::vector<std::string>& lines, std::string_view start) {
  for (const std::string& l : lines)
    if (l.compare(0, start.size(), start) == 0) return &l;
  return nullptr;
}

// The single payment of 1,000 on 1/1/27 falls on a payment of the stream (100, not yet
// raised: its first anniversary is 2/1/27), so the table has one line of 1,100 there. The
// stream ends on 1/1/31: the grand total of values is the screen's total, 6,578.03.
TEST_F(PresentValueTable, ToAWordProcessorFile) {
  Calculated();
  TableTo(1, "PVT.TXT");
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::vector<std::string> lines = TextLines(dir_ + "PVT.TXT");
  const std::string* heading = LineStarting(lines, "                Date");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(*heading, "                Date        Payment          Value      Cum Value");
  const std::string* merged = LineStarting(lines, "             1/ 1/27");
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->substr(20, 15), "       1,100.00");
  const std::string* grand = LineStarting(lines, "       Grand Totals:");
  ASSERT_NE(grand, nullptr);
  EXPECT_NE(grand->find("6,578.03"), std::string::npos) << *grand;
  // Sixty payments of the stream, the single payment on one of their dates.
  int rows = 0;
  for (const std::string& l : lines) rows += l.size() > 20 && l[14] == '/' && l[17] == '/';
  EXPECT_EQ(rows, 60);
}


TEST_F(PresentValueTable, ToASpreadsheetReadBackBySsconvert) {
  if (std::getenv("KVX_BINARY_DIR") == nullptr) GTEST_SKIP() << "KVX_BINARY_DIR (the build tree with the templates) is not set";
  Calculated();
  TableTo(3, "PVT");
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  std::ifstream in(dir_ + "PVT.WK1", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const Wk1Walk walk = WalkWk1(bytes);
  ASSERT_TRUE(walk.ok) << walk.fault;
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  ASSERT_EQ(RunTool({"ssconvert", "--import-type=Gnumeric_lotus:lotus", "--export-type=Gnumeric_stf:stf_csv",
                     dir_ + "PVT.WK1", "fd://1"},
                    dir_ + "pvt.csv"),
            0);
  // The rows after the screen's cells: the titles, the dashes, 60 lines and the total.
  std::ifstream csv(dir_ + "pvt.csv");
  std::string line, titles, merged, grand;
  while (std::getline(csv, line)) {
    std::string plain;
    for (char c : line)
      if (c != '"' && c != '\r') plain += c;
    if (plain.rfind("Date,Amount,Value", 0) == 0) titles = plain;
    if (plain.find("Grand total:") != std::string::npos) grand = plain;
    if (plain.find("1100") != std::string::npos || plain.find("1,100") != std::string::npos) merged = plain;
  }
  EXPECT_FALSE(titles.empty());
  EXPECT_FALSE(merged.empty());
  std::string digits;
  for (char c : grand)
    if (c != ',') digits += c;
  EXPECT_NE(digits.find("6578.03"), std::string::npos) << grand;
}

}  // namespace
// The same table as data files: the CSV's 60 dated rows and its grand total, and the PDF
// report with the 1,100 line and the screen's total, read by pdftotext.
TEST_F(PresentValueTable, ToCsvAndPdfFilesWithTheScreensTotal) {
  Calculated();
  TableTo(4, "PVT");  // SCREEN, WORD PROC FILE, PRINTER, SPREADSHEET FILE, CSV FILE
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const std::vector<std::string> lines = TextLines(dir_ + "PVT.CSV");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Date,Amount,Value");
  int rows = 0;
  for (const std::string& l : lines) rows += l.size() > 10 && l[4] == '-' && l[7] == '-';
  EXPECT_EQ(rows, 60);
  bool merged = false, grand = false;
  for (const std::string& l : lines) {
    merged = merged || l.rfind("2027-01-01,1100.00,", 0) == 0;
    grand = grand || (l.rfind("Grand total,", 0) == 0 && l.find(",6578.03") != std::string::npos);
  }
  EXPECT_TRUE(merged);
  EXPECT_TRUE(grand);

  if (!ToolInstalled("pdftotext")) GTEST_SKIP() << "pdftotext (Debian poppler-utils) is not installed";
  TableTo(2, "");  // on from CSV FILE: XLSX FILE, PDF FILE; the name stays
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  ASSERT_EQ(RunTool({"pdftotext", "-layout", dir_ + "PVT.PDF", dir_ + "pvt.txt"}, ""), 0);
  std::ifstream in(dir_ + "pvt.txt");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Present value table"), std::string::npos) << text;
  EXPECT_NE(text.find("1,100.00"), std::string::npos) << text;
  EXPECT_NE(text.find("6,578.03"), std::string::npos) << text;
}

// `kalvix table` on the saved worksheet makes the CSV that Ctrl-T makes.
TEST_F(PresentValueTable, BatchTableOfTheSavedWorksheetIsCtrlTs) {
  if (std::getenv("KALVIX_BIN") == nullptr) GTEST_SKIP() << "KALVIX_BIN is not set";
  Calculated();
  ASSERT_TRUE(SaveScreenFile(dir_ + "VALUES.PVL"));
  TableTo(4, "PVT");
  ASSERT_TRUE(reporter_.messages.empty()) << reporter_.messages[0];
  const BatchRun r = Kalvix({"table", "VALUES.PVL", "--format", "csv"}, dir_);
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(dir_ + "PVT.CSV", std::ios::binary);
  EXPECT_EQ(r.out, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

}  // namespace kvx
