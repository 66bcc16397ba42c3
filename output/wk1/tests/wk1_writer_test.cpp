/*
 * Tests the worksheet writer from single cells up to a finished file. The first two tests look at
 * conversions alone: dates into day numbers, and values into cells with their format and prefix.
 * The others start a sheet from a screen's template, append cells, finish it under a file name and
 * walk the result. StartWk1 comes first in them, because the rows are placed relative to the
 * nextRow it leaves behind, and FinishWk1 comes last.
 */
#include "wk1/wk1_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fincore/caldate.h"
#include "wk1_fixture.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

using Wk1Writer = Wk1Fixture;

// The spreadsheet's own day numbers, which count a 29 February 1900.
TEST(Wk1DateSerial, MatchesTheSpreadsheetCalendar) {
  // 1 January 1900 is day 1, so 28 February is 31 + 28 = 59. Day 60 belongs to the 29 February
  // that never was, which makes 1 March day 61.
  struct Case {
    CalDate date;
    int32_t serial;
  } cases[] = {
      {MakeDate(1900, 1, 1), 1},      {MakeDate(1900, 2, 28), 59},   {MakeDate(1900, 3, 1), 61},
      {MakeDate(2000, 1, 1), 36526},  {MakeDate(2026, 1, 5), 46027}, {MakeDate(2100, 2, 28), 73109},
      // Our calendar has a 29 February 2100 and the spreadsheet's has none: the days after it
      // keep their dates, and the extra day is the spreadsheet's 1 March.
      {MakeDate(2100, 2, 29), 73110}, {MakeDate(2100, 3, 1), 73110}, {MakeDate(2100, 12, 31), 73415},
      {MakeDate(2155, 12, 31), 93503},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Wk1DateSerial(c.date), c.serial) << int(c.date.year) + 1900 << "-" << int(c.date.month);
  }
}

TEST(Wk1Cells, KindsAndFormats) {
  // Currency picks its format from the commas setting in force when the cell is made. The settings
  // are shared by the whole process, so they are reset here and again at the end, to keep this
  // test's values from other tests.
  ResetSettingsInForce();
  SettingsInForce().commas = 1;
  EXPECT_EQ(Wk1Cell::Currency(5).format, kWk1CommaTwoDecimals);
  SettingsInForce().commas = 0;
  EXPECT_EQ(Wk1Cell::Currency(5).format, kWk1FixedTwoDecimals);
  EXPECT_EQ(Wk1Cell::Percent(0.075).format, kWk1PercentFourDecimals);
  const Wk1Cell date = Wk1Cell::Date(MakeDate(2000, 1, 1));
  EXPECT_EQ(date.format, kWk1DateFormat);
  EXPECT_EQ(date.value, 36526);
  // An empty date becomes an empty cell, not a number with the value 0.
  EXPECT_EQ(Wk1Cell::Date(kEmptyDate).kind, Wk1Cell::Kind::kEmpty);
  const Wk1Cell open = Wk1Cell::Date(kOpenDate);  // an open end is no day of the calendar
  EXPECT_EQ(open.kind, Wk1Cell::Kind::kLabel);
  EXPECT_EQ(open.text, "....");
  const Wk1Cell heading = Wk1Cell::Heading("Date");
  EXPECT_TRUE(heading.isProtected);
  EXPECT_EQ(heading.prefix, kWk1Centred);
  EXPECT_EQ(Wk1Cell::Dashes().prefix, kWk1Repeated);
  ResetSettingsInForce();
}

// A table row as its owner hands it over: gaps stay empty, each cell one column on.
TEST_F(Wk1Writer, RowsGoToTheirCellsAndTheFileIsWellFormed) {
  Wk1Sheet sheet;
  ASSERT_TRUE(StartWk1(sheet, kAMZ));
  // Taken before the first cell, so that the size check below counts just the appended records and
  // the EOF.
  const size_t headBytes = sheet.bytes.size();
  const int first = sheet.nextRow + 2;
  const Wk1Cell heading[] = {Wk1Cell::Heading("Date"), Wk1Cell::Heading("Principal")};
  const Wk1Cell dashes[] = {Wk1Cell::Dashes(), Wk1Cell::Dashes()};
  const Wk1Cell row[] = {Wk1Cell::Date(MakeDate(1900, 3, 1)), Wk1Cell::Empty(), Wk1Cell::Currency(309.48),
                         Wk1Cell::Label("Subtot:", kWk1RightAligned)};
  WriteWk1Row(sheet, first, 0, heading);
  WriteWk1Row(sheet, first + 1, 0, dashes);
  // Starting in column 1, the date goes to column 1, the gap takes column 2, the amount goes to 3
  // and "Subtot:" to 4. That leaves column at 5 and nextRow one below this row.
  WriteWk1Row(sheet, first + 2, 1, row);
  EXPECT_EQ(sheet.nextRow, first + 3);
  EXPECT_EQ(sheet.column, 5);
  ASSERT_TRUE(FinishWk1(sheet, File("T.WK1")));
  const Wk1Walk walk = Walk("T.WK1");
  // Two headings (15 + 20 bytes), two dash cells (12 each), two numbers (17 each), "Subtot:"
  // (18) and EOF (4).
  EXPECT_EQ(Read("T.WK1").size(), headBytes + 115);

  struct Expect {
    int column, row;
    uint16_t opcode;
    uint8_t format;
    double value;
    std::string text;
  } expects[] = {
      {0, first, kWk1OpLabel, kWk1ProtectedLabel, 0, "Date"},
      {1, first + 1, kWk1OpLabel, kWk1PlainLabel, 0, "-"},
      {1, first + 2, kWk1OpNumber, kWk1DateFormat, 61, ""},
      {3, first + 2, kWk1OpNumber, Wk1CurrencyFormat(), 309.48, ""},
      {4, first + 2, kWk1OpLabel, kWk1PlainLabel, 0, "Subtot:"},
  };
  for (const Expect& e : expects) {
    const Wk1Record* r = CellAt(walk, e.column, e.row);
    // Stops here when the cell is absent, since the checks below read through the pointer.
    ASSERT_NE(r, nullptr) << e.column << "," << e.row;
    EXPECT_EQ(r->opcode, e.opcode) << e.column << "," << e.row;
    EXPECT_EQ(r->format, e.format) << e.column << "," << e.row;
    EXPECT_EQ(r->value, e.value) << e.column << "," << e.row;
    EXPECT_EQ(r->text, e.text) << e.column << "," << e.row;
  }
  // The empty cell moved the column on but left no record in the file.
  EXPECT_EQ(CellAt(walk, 2, first + 2), nullptr);
}

TEST_F(Wk1Writer, FinishReplacesAnOldFileWholeAndReportsAnUnwritableOne) {
  // Filler that forms no worksheet and must be gone after the rewrite.
  Write("OLD.WK1", std::vector<uint8_t>(5000, 'z'));
  Wk1Sheet sheet;
  ASSERT_TRUE(StartWk1(sheet, kMTG));
  Wk1Goto(sheet, 0, sheet.nextRow);
  Wk1Number(sheet, 1, 0);
  ASSERT_TRUE(FinishWk1(sheet, File("OLD.WK1")));
  Walk("OLD.WK1");
  EXPECT_TRUE(reporter_.messages.empty());

  // The same sheet object is started afresh after a finish. No message has been reported so far,
  // so the one expected below comes from the failed finish.
  ASSERT_TRUE(StartWk1(sheet, kMTG));
  const std::string nowhere = dir_ + "no-such-dir/X.WK1";
  EXPECT_FALSE(FinishWk1(sheet, nowhere));
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{"Error - cannot open file \"" + nowhere + "\"."});
}

}  // namespace
}  // namespace kvx
