/*
 * Checks the choices made for a table's output: which summary suits the payments, what path a
 * typed name turns into, and how the dialog takes its keys. Some tests call FitTableOptions or
 * TableFilePath directly; the others set the drawn screen, queue keys in console_ and only then
 * call AskTableOutput, which works through the queue. The dialog leaves its answers in the object
 * that TheTableOptions returns, so the checks read them there after the call.
 */
#include "tables/table_options.h"

#include "fincore/dates.h"
#include "print_fixture.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

class TableOptionsTest : public PrintFixture {
 protected:
  // The year is counted from 1900, so 126 is 2026.
  CalDate May2026() { CalDate d; d.day = 1; d.month = 5; d.year = 126; return d; }
};

TEST_F(TableOptionsTest, FittedToTheTable) {
  TableOptions& o = TheTableOptions();
  o.summary = 'Q';
  FitTableOptions(o, May2026(), 12);  // monthly: quarters ending 3, 6, 9, 12
  EXPECT_EQ(o.summary, 'Q');
  EXPECT_EQ(SummaryMonthSet(o.summary, o.month), SummaryMonthSet('Q', 3));
  o.summary = 'm';
  FitTableOptions(o, May2026(), 4);  // quarterly payments offer half-years at most
  EXPECT_EQ(o.summary, 's');
  // With one payment a year even the 's' left by the call before gives way to detail only.
  FitTableOptions(o, May2026(), 1);
  EXPECT_EQ(o.summary, kDetailOnly);
  EXPECT_TRUE(o.summaryOff);
}

TEST_F(TableOptionsTest, SpreadsheetNamesGetTheirExtension) {
  TableOptions o;
  o.kind = kToSpreadsheet;
  // The space is dropped and the extension added; below, a name already ending in .WK1 stays as
  // typed.
  o.fileName = "LO AN";
  EXPECT_EQ(TableFilePath(o, dir_), dir_ + "LOAN.WK1");
  o.fileName = "LOAN.WK1";
  EXPECT_EQ(TableFilePath(o, dir_), dir_ + "LOAN.WK1");
  o.kind = kToTextFile;
  o.fileName = "LOAN";
  EXPECT_EQ(TableFilePath(o, dir_), dir_ + "LOAN");
  // The kind is still kToTextFile here, and an empty path is how a name with nothing before its
  // extension is refused.
  for (const char* bad : {"", "   ", ".WK1"}) {
    o.fileName = bad;
    EXPECT_TRUE(TableFilePath(o, dir_).empty()) << bad;
  }
}

TEST_F(TableOptionsTest, DataFileNamesGetTheirExtensionUnlessTyped) {
  // A typed extension is kept, in its own case, when it suits the kind: .SVG passes for
  // kToPdfFile, but for kToCsvFile it counts as part of the name and gives LOAN.SVG.CSV.
  const struct {
    DestinationKind kind;
    const char* typed;
    const char* file;
  } cases[] = {{kToCsvFile, "LOAN", "LOAN.CSV"},   {kToCsvFile, "loan.csv", "loan.csv"},
               {kToXlsxFile, "LOAN", "LOAN.XLSX"}, {kToXlsxFile, "LOAN.XLSX", "LOAN.XLSX"},
               {kToPdfFile, "LOAN", "LOAN.PDF"},   {kToPdfFile, "LOAN.PDF", "LOAN.PDF"},
               {kToPdfFile, "CHART.SVG", "CHART.SVG"}, {kToCsvFile, "LOAN.SVG", "LOAN.SVG.CSV"}};
  for (const auto& c : cases) {
    TableOptions o;
    o.kind = c.kind;
    o.fileName = c.typed;
    EXPECT_EQ(TableFilePath(o, dir_), dir_ + c.file) << c.typed;
  }
}

TEST_F(TableOptionsTest, DestinationCyclesOnThroughTheDataFilesToTheScreen) {
  SetDrawnScreen(kAMZ);
  // From the first field (detail only) Down reaches the destination: WORD PROC FILE,
  // PRINTER, SPREADSHEET FILE, CSV FILE, XLSX FILE, PDF FILE; a PDF goes with the
  // word-processor files.
  console_.PushKey(0, scan::kDown);
  for (int i = 0; i < 6; ++i) console_.PushChar(' ');
  console_.PushKey(0, scan::kDown);
  console_.PushText("LOANTERM");
  console_.PushKey(13, scan::kEnter);
  ASSERT_TRUE(AskTableOutput(May2026(), 12));
  const TableOptions& o = TheTableOptions();
  EXPECT_EQ(o.kind, kToPdfFile);
  EXPECT_EQ(o.path, WordProcessorDirectory() + "LOANTERM.PDF");
}

TEST_F(TableOptionsTest, DialogChoosesASummaryAndAFile) {
  SetDrawnScreen(kAMZ);
  // Field 1: detail & summary (annual); field 2: Q; field 3: 2 (months 2,5,8,11);
  // field 4: word-processor file; field 5: a name, Enter accepts.
  console_.PushChar(' ');
  console_.PushKey(0, scan::kDown);
  console_.PushChar('Q');
  console_.PushKey(0, scan::kDown);
  console_.PushChar('2');
  console_.PushKey(0, scan::kDown);
  console_.PushChar(' ');
  console_.PushKey(0, scan::kDown);
  console_.PushText("SCHED");
  console_.PushKey(13, scan::kEnter);
  ASSERT_TRUE(AskTableOutput(May2026(), 12));
  const TableOptions& o = TheTableOptions();
  EXPECT_EQ(o.summary, 'Q');
  EXPECT_EQ(o.months, SummaryMonthSet('Q', 2));
  EXPECT_EQ(o.kind, kToTextFile);
  EXPECT_EQ(o.path, dir_ + "SCHED");
  EXPECT_TRUE(Exists("SCHED"));  // made as a test of the name
  EXPECT_FALSE(o.cancelled);
  EXPECT_EQ(WindowLevel(), 0);
}

TEST_F(TableOptionsTest, EmptyNameIsRefusedAndEscCancels) {
  // Choosing a file beforehand makes F10 meet the missing name at once; Esc is queued next because
  // the refusal keeps the dialog open.
  TheTableOptions().kind = kToTextFile;
  SetDrawnScreen(kAMZ);
  console_.PushKey(0, scan::kF10);  // no name yet
  console_.PushKey(27, scan::kEsc);
  EXPECT_FALSE(AskTableOutput(May2026(), 12));
  EXPECT_TRUE(TheTableOptions().cancelled);
  // ASSERT ends the test here when the list is empty, before messages[0] is read.
  ASSERT_EQ(reporter_.messages.size(), 1u);
  EXPECT_EQ(reporter_.messages[0], kSpecifyFileNameText);
}

TEST_F(TableOptionsTest, ScreenSetsUpTheViewer) {
  SetDrawnScreen(kAMZ);
  console_.PushKey(0, scan::kF10);
  ASSERT_TRUE(AskTableOutput(May2026(), 12));
  EXPECT_TRUE(TheViewer().active);
  EXPECT_EQ(TheViewer().headingRows, 12);
  EXPECT_GE(TheViewer().capacity, static_cast<std::size_t>(kViewerMinLines));
}

}  // namespace
}  // namespace kvx
