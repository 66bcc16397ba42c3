/*
 * Runs merge, output and table over small saved worksheets and compares the files, the messages
 * and the screen afterwards. Saving a worksheet and reading its payments back both go through the
 * one screen. A test that cares what comes back therefore calls ShowPayments after the last
 * SaveWorksheet, and looks at ShownPayments before it calls SavedPayments. The safety copy must be
 * gone from the settings folder once a run has put the user's worksheet back.
 */
#include "merge/global_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "merge/merge_lines.h"
#include "merge_fixture.h"
#include "tables/table_options.h"

namespace kvx {
namespace {

constexpr CalDate k2025 = MakeDate(2025, 1, 1), k2026 = MakeDate(2026, 1, 1), k2027 = MakeDate(2027, 1, 1),
                  k2028 = MakeDate(2028, 1, 1), k2029 = MakeDate(2029, 1, 1);

using GlobalRunsTest = MergeFixture;

// Each case merges into the same two lines, 2026 and 2028, and differs only in the dates brought
// in. The last case has two equal dates, which must stay in the order they had on the source
// screen.
TEST_F(GlobalRunsTest, MergedPaymentsFindTheirPlaceByDate) {
  SaveWorksheet("A.PVL", {{k2026, 1000}, {k2028, 1000}});
  struct Case {
    const char* what;
    std::vector<Payment> merged;
    std::vector<Payment> after;
  } cases[] = {
      {"between two lines", {{k2027, 500}}, {{k2026, 1000}, {k2027, 500}, {k2028, 1000}}},
      {"before the first", {{k2025, 500}}, {{k2025, 500}, {k2026, 1000}, {k2028, 1000}}},
      {"after the last", {{k2029, 500}}, {{k2026, 1000}, {k2028, 1000}, {k2029, 500}}},
      {"two lines keep their order", {{k2027, 1}, {k2027, 2}},
       {{k2026, 1000}, {k2027, 1}, {k2027, 2}, {k2028, 1000}}},
  };
  const std::vector<uint8_t> original = ReadWorksheet("A.PVL");
  for (const Case& c : cases) {
    // The file is put back byte for byte, otherwise a case would merge into the result of the one
    // before.
    Write("worksheets/A.PVL", original);
    ShowPayments(c.merged);
    reporter_.messages.clear();
    EXPECT_TRUE(GlobalMerge(kPVL, "*")) << c.what;
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{"All files successfully merged."}) << c.what;
    // The worksheet shown comes back as it was.
    EXPECT_EQ(ShownPayments(), c.merged) << c.what;
    // Loads the file onto the screen, so the check of the shown payments has to come first.
    EXPECT_EQ(SavedPayments("A.PVL"), c.after) << c.what;
  }
}

// Two runs over one folder: the first mask leaves the damaged file out and succeeds, the second
// takes it in and must report it while the other worksheets are still merged.
TEST_F(GlobalRunsTest, EveryMatchingWorksheetButTheSafetyCopiesAndADamagedOne) {
  for (const char* name : {"A.PVL", "B.PVL", "C.PVL", "OTHER.PVL"}) SaveWorksheet(name, {{k2026, 1000}});
  SaveWorksheet("B4XMPL.PVL", {{k2026, 7}});  // an example's safety copy among the worksheets
  const std::vector<uint8_t> example = ReadWorksheet("B4XMPL.PVL");
  // Twelve bytes are enough to pass the size limit of three, so this file is listed and it is the
  // loader that refuses it.
  const std::vector<uint8_t> damaged = {'K', 'V', 'X', 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Write("worksheets/BAD.PVL", damaged);
  // Two bytes are below the limit: the file is never listed and so causes no message.
  Write("worksheets/TINY.PVL", {1, 2});
  // If links were followed, A.PVL would get the payment a second time in the same run.
  std::filesystem::create_symlink(worksheets_ + "A.PVL", worksheets_ + "LINK.PVL");
  ShowPayments({{k2027, 500}});
  SetWorksheetFlag(kFlagChangedSinceSave);
  // The run loads and saves other worksheets on this screen, so the unsaved mark survives only if
  // the safety copy's restore sets it again.
  MarkDataChanged(kPVL);

  EXPECT_TRUE(GlobalMerge(kPVL, "?"));  // one character: A, B and C, not BAD
  EXPECT_EQ(reporter_.messages, std::vector<std::string>{"All files successfully merged."});
  // Cleared so that the count below covers the second run alone.
  reporter_.messages.clear();
  EXPECT_FALSE(GlobalMerge(kPVL, "*"));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  // rfind from position 0 tests for a prefix: the message must begin with the file's name,
  // whatever the loader says after it.
  EXPECT_EQ(reporter_.messages[0].rfind("BAD.PVL: ", 0), 0u) << reporter_.messages[0];
  // BAD.PVL: skipped with its name in the message, byte for byte as it was.
  EXPECT_EQ(ReadWorksheet("BAD.PVL"), damaged);
  EXPECT_EQ(ReadWorksheet("TINY.PVL"), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(ReadWorksheet("B4XMPL.PVL"), example);
  EXPECT_TRUE(std::filesystem::is_symlink(worksheets_ + "LINK.PVL"));
  EXPECT_FALSE(std::filesystem::exists(settingsDir_ + "B4GLOBAL.PVL"));
  EXPECT_FALSE(Exists("worksheets/B4GLOBAL.PVL"));
  // The worksheet shown is back with its unsaved mark.
  EXPECT_EQ(ShownPayments(), (std::vector<Payment>{{k2027, 500}}));
  EXPECT_TRUE(ScreenUnsaved(kPVL));
  // B.PVL matched both masks and holds the payment twice; OTHER.PVL matched only the star and
  // holds it once.
  EXPECT_EQ(SavedPayments("B.PVL"), (std::vector<Payment>{{k2026, 1000}, {k2027, 500}, {k2027, 500}}));
  EXPECT_EQ(SavedPayments("OTHER.PVL"), (std::vector<Payment>{{k2026, 1000}, {k2027, 500}}));
}

// A failed load skips one worksheet without ending the run, yet the result is false and the
// success message stays away.
TEST_F(GlobalRunsTest, ADamagedWorksheetIsNamedAndNoSuccessClaimed) {
  for (const char* name : {"A.PVL", "C.PVL", "D.PVL"}) SaveWorksheet(name, {{k2026, 1000}});
  const std::vector<uint8_t> damaged(40, 0xEE);
  Write("worksheets/B.PVL", damaged);
  ShowPayments({{k2027, 500}});
  EXPECT_FALSE(GlobalMerge(kPVL, "*"));
  // Exactly one message: the loader's own, with no success text behind it.
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0].rfind("B.PVL: ", 0), 0u) << reporter_.messages[0];
  EXPECT_EQ(ReadWorksheet("B.PVL"), damaged);
  for (const char* name : {"A.PVL", "C.PVL", "D.PVL"})
    EXPECT_EQ(SavedPayments(name), (std::vector<Payment>{{k2026, 1000}, {k2027, 500}})) << name;
}

TEST_F(GlobalRunsTest, NothingToDoChangesNothing) {
  SaveWorksheet("A.PVL", {{k2026, 1000}});
  const std::vector<uint8_t> before = ReadWorksheet("A.PVL");
  ShowPayments({{k2027, 500}});
  EXPECT_FALSE(GlobalMerge(kPVL, "Z*"));
  // Refused as a mask before the folder is read, which gives the same empty list and the same
  // message as Z*.
  EXPECT_FALSE(GlobalMerge(kPVL, "../*"));
  ShowPayments({});
  // The star would match A.PVL, but an empty merge set ends the run before the files are looked
  // up, hence the different message.
  EXPECT_FALSE(GlobalMerge(kPVL, "*"));
  EXPECT_EQ(reporter_.messages,
            (std::vector<std::string>{"No matching files found - no action taken.",
                                      "No matching files found - no action taken.",
                                      "No data to merge - no action taken."}));
  EXPECT_EQ(ReadWorksheet("A.PVL"), before);
  EXPECT_FALSE(std::filesystem::exists(settingsDir_ + "B4GLOBAL.PVL"));
}

TEST_F(GlobalRunsTest, AFullBlockStopsTheRunAndKeepsItsFile) {
  std::vector<Payment> full;
  // Months turn fastest and the day goes up after each twelve: i = 0 is 1 January, i = 11 is 1
  // December, i = 13 is 2 February. The lines differ in date and fill the block to its capacity.
  for (int i = 0; i < kMaxLines; ++i) full.push_back({MakeDate(2026, 1 + i % 12, 1 + i / 12), 10});
  SaveWorksheet("A.PVL", full);
  SaveWorksheet("B.PVL", {{k2026, 1000}});
  const std::vector<uint8_t> before = ReadWorksheet("A.PVL");
  ShowPayments({{k2027, 500}});
  EXPECT_FALSE(GlobalMerge(kPVL, "*"));
  // No file name in front: the reporter that adds it lives only while a worksheet is loaded, not
  // while it is worked on.
  EXPECT_EQ(reporter_.messages,
            std::vector<std::string>{"Internal error - merged data added where there is no space."});
  // The stop comes before the save, so the worksheet without room keeps its old bytes.
  EXPECT_EQ(ReadWorksheet("A.PVL"), before);
  EXPECT_EQ(SavedPayments("B.PVL"), (std::vector<Payment>{{k2026, 1000}}));  // the run stopped
  ClearScreenData(kPVL);
  EXPECT_FALSE(std::filesystem::exists(settingsDir_ + "B4GLOBAL.PVL"));
}

TEST_F(GlobalRunsTest, ASafetyCopyThatCannotBeWrittenStopsBeforeAnyFile) {
  SaveWorksheet("A.PVL", {{k2026, 1000}});
  const std::vector<uint8_t> before = ReadWorksheet("A.PVL");
  // A plain file under the folder's name keeps create_directories from making the folder, so the
  // safety copy cannot be saved.
  std::ofstream(dir_ + "blocked") << "a file where the folder should be";
  // The slash at the end is needed because the copy's file name is appended directly to the
  // directory.
  SetSafetyCopyDirectory(dir_ + "blocked/");
  ShowPayments({{k2027, 500}});
  EXPECT_FALSE(GlobalMerge(kPVL, "*"));
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(ReadWorksheet("A.PVL"), before);
  // The run ends before the first load, so the screen has not been replaced and needs no restore.
  EXPECT_EQ(ShownPayments(), (std::vector<Payment>{{k2027, 500}}));
}

TEST_F(GlobalRunsTest, OutputAppendsEveryWorksheetAndAnEmptyOneComesBackEmpty) {
  SaveWorksheet("A.PVL", {{k2026, 1111}});
  SaveWorksheet("B.PVL", {{k2028, 2222}});
  // A stale copy of an earlier run is never what comes back.
  SaveWorksheet("../settings/B4GLOBAL.PVL", {{k2025, 9999}});
  ShowPayments({});
  // Replace holds for the first worksheet only; the run then changes to append, or B.PVL would
  // overwrite the output of A.PVL.
  EXPECT_TRUE(GlobalOutput(kPVL, "*", dir_ + "OUT.TXT", FileMode::kReplace));
  std::ifstream in(dir_ + "OUT.TXT");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t a = text.find("1,111.00"), b = text.find("2,222.00");
  EXPECT_NE(a, std::string::npos) << text;
  EXPECT_NE(b, std::string::npos) << text;
  EXPECT_LT(a, b);
  // The empty screen was saved over the stale copy; had that copy survived, its payment of 9999
  // would show here.
  EXPECT_EQ(ShownPayments(), std::vector<Payment>{});
  EXPECT_FALSE(std::filesystem::exists(settingsDir_ + "B4GLOBAL.PVL"));
}

// Both worksheets are saved with a date and a rate, since payments alone are not enough for a
// table.
TEST_F(GlobalRunsTest, TablesOfEveryWorksheetIntoOneFileWithoutADialog) {
  SaveWorksheet("A.PVL", {{k2026, 1111}}, true);
  SaveWorksheet("B.PVL", {{k2028, 2222}}, true);
  TableOptions& options = TheTableOptions();
  options.kind = kToTextFile;
  options.path = dir_ + "TABLES.TXT";
  ShowPayments({{k2027, 500}});
  GlobalTable(kPVL, "*");
  // Both settings are changed inside the run and must be back to normal for a single table made
  // afterwards.
  EXPECT_EQ(options.forced, ForcedDestination::kNormal);
  EXPECT_FALSE(options.appendToFile);
  std::ifstream in(dir_ + "TABLES.TXT");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("1,111.00"), std::string::npos) << text;
  EXPECT_NE(text.find("2,222.00"), std::string::npos) << text;
  EXPECT_EQ(ShownPayments(), (std::vector<Payment>{{k2027, 500}}));
  EXPECT_EQ(console_.readsAfterEmpty, 0u);  // no key was asked for
}

// A CSV, XLSX or PDF file holds every worksheet's table: one after the other under its own
// header row, one sheet each, or one report after the other.
TEST_F(GlobalRunsTest, TablesOfEveryWorksheetIntoOneDataFile) {
  SaveWorksheet("A.PVL", {{k2026, 1111}}, true);
  SaveWorksheet("B.PVL", {{k2028, 2222}}, true);
  // Binary, so the carriage returns the checks below look for are read as they were written.
  const auto read = [&](const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  };
  TableOptions& options = TheTableOptions();
  options.kind = kToCsvFile;
  options.path = dir_ + "TABLES.CSV";
  GlobalTable(kPVL, "*");
  const std::string csv = read("TABLES.CSV");
  EXPECT_EQ(csv.find("Date,Amount,Value\r\n"), 0u) << csv;
  // An empty line and then the header again marks the start of the second worksheet's table.
  EXPECT_NE(csv.find("\r\n\r\nDate,Amount,Value\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("2026-01-01,1111.00,"), std::string::npos) << csv;
  EXPECT_NE(csv.find("2028-01-01,2222.00,"), std::string::npos) << csv;

  options.kind = kToXlsxFile;
  options.path = dir_ + "TABLES.XLSX";
  GlobalTable(kPVL, "*");
  const std::string xlsx = read("TABLES.XLSX");
  // The searches run over the raw bytes of the zip container, so the workbook part must be stored
  // uncompressed for the sheet name to be found.
  EXPECT_NE(xlsx.find("xl/worksheets/sheet2.xml"), std::string::npos);
  EXPECT_NE(xlsx.find("<sheet name=\"Present value 2\""), std::string::npos);
}

}  // namespace
}  // namespace kvx
