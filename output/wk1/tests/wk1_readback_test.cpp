// Files written by the spreadsheet writer, opened by two independent readers: ssconvert
// (gnumeric) and wks2csv (libwps). Both are lenient about structure, which the strict
// walker of the other tests checks; here they prove the values come out as the screen has them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "wk1/wk1_screen_layout.h"
#include "wk1/wk1_writer.h"
#include "wk1_fixture.h"
#include "worksheet/cell_store.h"

namespace kvx {
namespace {

using Row = std::vector<std::string>;

// A CSV file as rows of fields (quotes removed; the fields here hold no commas or quotes
// of their own unless quoted).
std::vector<Row> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Row row;
    std::string field;
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        row.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

// Row and column of the sheet; an empty field when the reader gave none there.
std::string At(const std::vector<Row>& rows, int row, int column) {
  if (row >= static_cast<int>(rows.size()) || column >= static_cast<int>(rows[static_cast<size_t>(row)].size())) return {};
  return rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Readers print numbers with more or fewer digits; the value is what counts.
void ExpectNumberAt(const std::vector<Row>& rows, int row, int column, double want) {
  const std::string field = At(rows, row, column);
  char* end = nullptr;
  const double got = std::strtod(field.c_str(), &end);
  EXPECT_TRUE(!field.empty() && *end == 0) << "row " << row << " column " << column << ": \"" << field << "\"";
  EXPECT_NEAR(got, want, 1e-9) << "row " << row << " column " << column;
}

class Wk1Readback : public Wk1Fixture {
 protected:
  Cell& Put(BlockId block, int line, ColumnId column, CellState state = CellState::kInput) {
    BlockLines& lines = TheCellStore().Block(block);
    if (static_cast<int>(lines.lines.size()) < line) lines.lines.resize(static_cast<size_t>(line));
    Cell& cell = lines.lines[static_cast<size_t>(line - 1)].cells[static_cast<size_t>(CellSlot(block, column))];
    cell.state = state;
    return cell;
  }

  // The amortization screen of a solved loan, and a schedule's first rows after it.
  void WriteLoanWithRows(const std::string& path) {
    SettingsInForce().commas = 0;
    Put(8, 1, 50).number = 50000;
    Put(8, 1, 51).date = MakeDate(2000, 1, 1);
    Put(8, 1, 52).number = 0.1325;
    Put(8, 1, 53).date = MakeDate(2000, 2, 1);
    Put(8, 1, 54).integer = 360;
    Put(8, 1, 56).integer = 12;
    Put(8, 1, 57).number = 573.35;
    Wk1Sheet sheet;
    ASSERT_TRUE(WriteScreenWk1(sheet, kAMZ));
    const int first = sheet.nextRow + 2;
    const Wk1Cell heading[] = {Wk1Cell::Heading("Date"), Wk1Cell::Heading("Outstanding")};
    const Wk1Cell row[] = {Wk1Cell::Date(MakeDate(1900, 3, 1)), Wk1Cell::Currency(49419.21),
                           Wk1Cell::Currency(309.48), Wk1Cell::Label("Total:", kWk1RightAligned)};
    WriteWk1Row(sheet, first, 0, heading);
    WriteWk1Row(sheet, first + 1, 0, row);
    ASSERT_TRUE(FinishWk1(sheet, path));
    Walk("LOAN.WK1");
    firstTableRow_ = first;
  }

  int firstTableRow_ = 0;
};

TEST_F(Wk1Readback, SsconvertReadsTheScreenAndTableValues) {
  if (!ToolInstalled("ssconvert")) GTEST_SKIP() << "ssconvert (Debian gnumeric) is not installed";
  WriteLoanWithRows(File("LOAN.WK1"));
  ASSERT_EQ(RunTool({"ssconvert", "--import-type=Gnumeric_lotus:lotus", File("LOAN.WK1"), File("loan.csv")}, ""), 0);
  const std::vector<Row> rows = ReadCsv(File("loan.csv"));
  ExpectNumberAt(rows, 2, 0, 50000);
  EXPECT_EQ(At(rows, 2, 1), "2000/01/01");
  ExpectNumberAt(rows, 2, 2, 0.1325);
  EXPECT_EQ(At(rows, 2, 3), "2000/02/01");
  ExpectNumberAt(rows, 2, 4, 360);
  EXPECT_EQ(At(rows, 2, 5), "");
  ExpectNumberAt(rows, 2, 7, 573.35);
  EXPECT_EQ(At(rows, 5, 5), "Date");
  EXPECT_EQ(At(rows, firstTableRow_, 1), "Outstanding");
  EXPECT_EQ(At(rows, firstTableRow_ + 1, 0), "1900/03/01");  // serial 61
  ExpectNumberAt(rows, firstTableRow_ + 1, 1, 49419.21);
  ExpectNumberAt(rows, firstTableRow_ + 1, 2, 309.48);
  EXPECT_EQ(At(rows, firstTableRow_ + 1, 3), "Total:");
}

TEST_F(Wk1Readback, Wks2csvReadsTheSameValues) {
  if (!ToolInstalled("wks2csv")) GTEST_SKIP() << "wks2csv (Debian libwps-tools) is not installed";
  WriteLoanWithRows(File("LOAN.WK1"));
  ASSERT_EQ(RunTool({"wks2csv", File("LOAN.WK1")}, File("loan.csv")), 0);
  std::vector<Row> rows = ReadCsv(File("loan.csv"));
  ASSERT_FALSE(rows.empty());
  rows.erase(rows.begin());  // its own line of column names
  // This reader shows the cells in their formats: dates month first, rates as percents.
  ExpectNumberAt(rows, 2, 0, 50000);
  EXPECT_EQ(At(rows, 2, 1), "01/01/00");
  EXPECT_EQ(At(rows, 2, 2), "13.25%");
  ExpectNumberAt(rows, 2, 7, 573.35);
  EXPECT_EQ(At(rows, 5, 7), "Balance as of");
  EXPECT_EQ(At(rows, firstTableRow_ + 1, 0), "03/01/00");
  ExpectNumberAt(rows, firstTableRow_ + 1, 2, 309.48);
  EXPECT_EQ(At(rows, firstTableRow_ + 1, 3), "Total:");
}

}  // namespace
}  // namespace kvx
