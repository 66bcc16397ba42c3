/*
 * Runs TableJob against each kind of destination: text file, printer, spreadsheet and screen. The
 * fixture keeps files under its own paths and captures printer output in a file, so the tests
 * compare the exact bytes a job leaves behind. A job goes through Open, Line and Close, while the
 * options, settings and output channel are shared state outside it; tests that run several cases
 * therefore reset the channel before each one. Most also check that the channel has no sink once
 * the job is over.
 */
#include "tables/table_job.h"

#include <stdlib.h>

#include <string>
#include <vector>

#include "wk1/wk1_records.h"
#include "print_fixture.h"

namespace kvx {
namespace {

// Moves on by one character after each hit, so overlapping occurrences count too.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class TableJobTest : public PrintFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the variable then holds for the rest of the process.
    PrintFixture::SetUp();
    // No print scheduler is reached from these tests.
    ::setenv("CUPS_SERVER", "/nonexistent/kvx-cups.sock", 1);
  }

  // LPT1 captured to a file, pages of `pageLength` lines with one-line margins.
  void CapturedPrinter(int pageLength) {
    // Port 1 in the settings is LPT1, which this line sends to a file that the tests can read
    // back.
    Write("PORTS.%", "LPT1 = file capture.prn\n");
    SettingsRecord& s = SettingsInForce();
    s.printerPort = 1;
    s.pageLength = static_cast<uint8_t>(pageLength);
    s.topMargin = 1;
    s.bottomMargin = 1;
    s.useFormfeeds = 1;
    s.pauseAfterPage = 0;
    // Reaches the printer as the two bytes ESC and E, which the ending tests look for.
    s.resetCodes.Set("<Ec>E");
  }

  // A small well-formed template for the amortization screen: a heading on row 2.
  void AmzTemplate() const {
    // The records must open with BOF and close with EOF. The range covers the whole WK1 sheet, 256
    // columns by 8192 rows.
    Wk1Bytes t;
    AppendWk1Bof(t);
    AppendWk1Range(t, 0, 0, 255, 8191);
    for (uint16_t c = 0; c < 8; ++c) AppendWk1ColumnWidth(t, c, 12);
    AppendWk1Label(t, kWk1ProtectedLabel, 0, 2, kWk1LeftAligned, "Amortization of a loan, from the template");
    AppendWk1Eof(t);
    Write("TEMPLATE.%A", std::string(t.begin(), t.end()));
  }

  // A table of `rows` lines under a two-line heading, given to the job or printed as lines.
  bool Run(const TableJobStyle& style, DestinationKind kind, const std::string& path, int rows,
           bool headingWithJob) {
    // The two ways differ in who owns the heading: given to Open, the job can repeat it on later
    // pages; sent through Line, it is ordinary text and appears once.
    const std::vector<std::string> heading{"HEAD top", "HEAD bottom"};
    TheTableOptions().kind = kind;  // the room before each line follows the options
    TableJob job(style);
    if (!job.Open(kAMZ, kind, path, headingWithJob ? heading : std::vector<std::string>{})) return false;
    if (!headingWithJob)
      for (const std::string& line : heading)
        if (!job.Line(line)) return false;
    for (int i = 1; i <= rows; ++i)
      if (!job.Line("row " + std::to_string(i))) return false;
    return job.Close();
  }

  // A text file's table (UTF-8 with LF): the top margin, the heading and the rows.
  static std::string FileTable(int rows, const std::string& end = "\n") {
    std::string s;
    // Follows the settings in force, so the expected text has as many blank lines on top as the
    // job is asked for.
    for (int i = 0; i < SettingsInForce().topMargin; ++i) s += end;
    s += "HEAD top" + end + "HEAD bottom" + end;
    for (int i = 1; i <= rows; ++i) s += "row " + std::to_string(i) + end;
    return s;
  }
};

TEST_F(TableJobTest, TextFileReplacedOrAppendedToAfterAFormFeed) {
  struct Case {
    const char* what;
    const TableJobStyle* style;
    bool exists;
    std::string held;
    std::string before;  // what stands in front of the table afterwards
    std::string end = "\n";  // the table's line ends: those of the text it is added to
  };
  // The line ends follow the encoding found, not the line ends already there: the UTF-8 text holds
  // CR LF and is continued with LF, while the code page 437 text holds LF and is continued with CR
  // LF. An empty or absent file gets no form feed in front.
  const Case cases[] = {
      {"appended to UTF-8 text", &kAppendingTableJob, true, "Caf\xC3\xA9\r\n", "Caf\xC3\xA9\r\n\n\f"},
      {"appended to plain DOS text", &kAppendingTableJob, true, "old text\r\n", "old text\r\n\r\n\f", "\r\n"},
      {"appended to code page 437 text", &kAppendingTableJob, true, "Caf\x82\n", "Caf\x82\n\r\n\f", "\r\n"},
      {"appended to an empty file", &kAppendingTableJob, true, "", ""},
      {"appended to no file", &kAppendingTableJob, false, "", ""},
      {"replaced", &kReplacingTableJob, true, "old text\r\n", ""},
  };
  for (const Case& c : cases) {
    // Each case starts without the file the previous one left, which the appending style would
    // otherwise add to.
    std::filesystem::remove(Path("TABLE.TXT"));
    if (c.exists) Write("TABLE.TXT", c.held);
    TheOutput() = OutputChannel{};
    ASSERT_TRUE(Run(*c.style, kToTextFile, Path("TABLE.TXT"), 3, true)) << c.what;
    EXPECT_EQ(Read("TABLE.TXT"), c.before + FileTable(3, c.end)) << c.what;
    EXPECT_EQ(TheOutput().kind, kToTextFile) << c.what;
    EXPECT_EQ(TheOutput().sink, nullptr) << c.what;
  }
}

TEST_F(TableJobTest, HeadingGivenToTheJobOpensEveryPrinterPage) {
  // 10 lines a page, 1 + 1 margins: 8 lines of table a page.
  CapturedPrinter(10);
  struct Case {
    bool headingWithJob;
    int headings;
  };
  // With the heading on each page, 2 of the 8 lines are taken and 6 rows fit, so 18 rows fill
  // three pages. Without it, the 20 lines also need three pages, but the heading stands on the
  // first alone.
  for (const Case c : {Case{true, 3}, Case{false, 1}}) {
    std::filesystem::remove(Path("capture.prn"));
    TheOutput() = OutputChannel{};
    ASSERT_TRUE(Run(kReplacingTableJob, kToPrinter, "LPT1", 18, c.headingWithJob)) << c.headingWithJob;
    const std::string printed = Read("capture.prn");
    EXPECT_EQ(Count(printed, "HEAD top\r\nHEAD bottom\r\n"), c.headings) << c.headingWithJob;
    EXPECT_EQ(Count(printed, "row "), 18) << c.headingWithJob;
    if (c.headingWithJob) {
      // Each page after the first: its top margin, then the heading, then the rows going on.
      EXPECT_NE(printed.find("\f\r\nHEAD top\r\nHEAD bottom\r\nrow 7\r\n"), std::string::npos);
      // The second page ends with row 12, so the third opens with row 13.
      EXPECT_NE(printed.find("\f\r\nHEAD top\r\nHEAD bottom\r\nrow 13\r\n"), std::string::npos);
    }
  }
}

TEST_F(TableJobTest, PrinterEndingFollowsTheStyle) {
  CapturedPrinter(10);
  struct Case {
    const char* what;
    const TableJobStyle* style;
    bool stopped;
    std::string tail;
  };
  // The strings are split before E because a hex escape takes in every hex digit that follows, and
  // "\x1BE" would be read as one character.
  const Case cases[] = {
      {"page then codes", &kAppendingTableJob, false, "row 2\r\n\f\x1B" "E"},
      {"codes then page", &kReplacingTableJob, false, "row 2\r\n\x1B" "E\f"},
      {"page then codes after a stop", &kAppendingTableJob, true, "row 2\r\n\f\x1B" "E"},
      {"nothing more after a stop", &kReplacingTableJob, true, "row 2\r\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(Path("capture.prn"));
    TheOutput() = OutputChannel{};
    TheTableOptions().cancelled = false;
    TheTableOptions().kind = kToPrinter;
    {
      // The inner block ends the job before the captured file is read.
      TableJob job(*c.style);
      ASSERT_TRUE(job.Open(kRBT, kToPrinter, "LPT1")) << c.what;
      EXPECT_EQ(TheOutput().kind, kToPrinter) << c.what;
      ASSERT_TRUE(job.Line("row 1") && job.Line("row 2")) << c.what;
      if (c.stopped) {
        // Set from outside the job, this makes the next Line refuse its text, so "row 3" must not
        // show up in the tail.
        TheTableOptions().cancelled = true;
        EXPECT_FALSE(job.Line("row 3")) << c.what;
        EXPECT_FALSE(job.Close()) << c.what;
      } else {
        EXPECT_TRUE(job.Close()) << c.what;
      }
    }
    const std::string printed = Read("capture.prn");
    // Guards the subtraction below, which would wrap around for a shorter file.
    ASSERT_GE(printed.size(), c.tail.size()) << c.what;
    EXPECT_EQ(printed.substr(printed.size() - c.tail.size()), c.tail) << c.what;
    EXPECT_EQ(TheOutput().sink, nullptr) << c.what;
  }
}

TEST_F(TableJobTest, StoppedTableIsNotAskedForTheNextPageAgain) {
  CapturedPrinter(10);
  SettingsInForce().pauseAfterPage = 1;
  // Static so that the lambda can count without a capture; set to 0 again below in case the test
  // runs more than once in a process.
  static int asked = 0;
  asked = 0;
  std::filesystem::remove(Path("capture.prn"));
  TheOutput() = OutputChannel{};
  // The pause answers Enter the first time and Esc after that: the table stops there.
  TheOutput().pause = [](std::string_view) { return ++asked == 1 ? KeyCode{13, 28} : KeyCode{27, 1}; };
  TheTableOptions().cancelled = false;
  TheTableOptions().kind = kToPrinter;
  int askedAtStop = 0;
  {
    TableJob job(kAppendingTableJob);
    ASSERT_TRUE(job.Open(kRBT, kToPrinter, "LPT1"));
    bool going = true;
    // At 8 lines a page the second pause comes long before 40 lines; the limit only keeps a job
    // that never stops from looping forever.
    for (int i = 0; i < 40 && going; ++i) going = job.Line("row");
    ASSERT_FALSE(going) << "Esc at a pause stops the table";
    // Taken before Close, so that a question asked while closing shows up as a difference.
    askedAtStop = asked;
    TheTableOptions().cancelled = true;
    EXPECT_FALSE(job.Close());
  }
  EXPECT_EQ(asked, askedAtStop) << "closing the stopped table asked for the next page again";
  EXPECT_NE(Read("capture.prn").find('\f'), std::string::npos) << "the last page still comes out";
}

TEST_F(TableJobTest, SpreadsheetStartsFromTheScreenAndTouchesNoChannel) {
  AmzTemplate();
  // A marker: a spreadsheet job has to leave the channel as it was, which is checked again at the
  // end.
  TheOutput().kind = kToTextFile;
  {
    TableJob job(kReplacingTableJob);
    ASSERT_TRUE(job.Open(kAMZ, kToSpreadsheet, Path("TABLE.WK1")));
    EXPECT_TRUE(job.ToSpreadsheet());
    EXPECT_FALSE(job.DrawsLines());
    // The first table row lies one beyond the sheet's next row, leaving a blank row under the
    // template's text.
    EXPECT_EQ(job.row, job.Sheet().nextRow + 1);
    WriteWk1Row(job.Sheet(), job.row, 0, std::vector<Wk1Cell>{Wk1Cell::Label("row 1")});
    EXPECT_FALSE(Exists("TABLE.WK1"));  // the sheet lands whole when it is finished
    EXPECT_TRUE(job.Close());
  }
  const std::string written = Read("TABLE.WK1");
  // Walks the records of the finished file, which checks its structure and not just that the texts
  // are in it.
  const Wk1Walk walk = WalkWk1(std::span(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
  EXPECT_TRUE(walk.ok) << walk.fault;
  EXPECT_NE(written.find("from the template"), std::string::npos);
  EXPECT_NE(written.find("row 1"), std::string::npos);
  EXPECT_EQ(TheOutput().kind, kToTextFile);
  EXPECT_EQ(TheOutput().sink, nullptr);
  EXPECT_FALSE(TheTableOptions().cancelled);
}

TEST_F(TableJobTest, DestinationsThatCannotOpenEndTheTable) {
  // No spreadsheet template in the support directory: no file at all.
  {
    TableJob job(kReplacingTableJob);
    EXPECT_FALSE(job.Open(kAMZ, kToSpreadsheet, Path("TABLE.WK1")));
  }
  EXPECT_FALSE(Exists("TABLE.WK1"));
  // Clears what the spreadsheet attempt reported, so the comparison below sees the text file's
  // message alone.
  reporter_.messages.clear();
  const std::string missing = Path("no/such/dir/TABLE.TXT");
  {
    TableJob job(kAppendingTableJob);
    EXPECT_FALSE(job.Open(kAMZ, kToTextFile, missing));
    // After a failed Open a line is refused without a second message, as the single expected entry
    // shows.
    EXPECT_FALSE(job.Line("row 1"));
  }
  // The system's reason follows the message's own words.
  EXPECT_EQ(reporter_.messages,
            std::vector<std::string>{"Error - cannot open file \"" + missing + "\".  No such file or directory."});
  EXPECT_EQ(TheOutput().sink, nullptr);
}

TEST_F(TableJobTest, ScreenLinesGoToTheViewer) {
  TableOptions& options = TheTableOptions();
  // No destination is named, neither here nor in the Open call, which makes the job draw on the
  // screen; the viewer has to be set up before that.
  options.kind = kToNone;
  SetUpViewer(2);
  TableJob job(kReplacingTableJob);
  ASSERT_TRUE(job.Open(kPVL));
  EXPECT_TRUE(job.ToScreen());
  EXPECT_TRUE(job.DrawsLines());
  EXPECT_TRUE(job.Line("row 1"));
  // Asserted first because back() on an empty list is undefined.
  ASSERT_FALSE(TheViewer().lines.empty());
  EXPECT_NE(TheViewer().lines.back().find("row 1"), std::string::npos);
  EXPECT_TRUE(job.Close());
  EXPECT_EQ(TheOutput().sink, nullptr);
}

}  // namespace
}  // namespace kvx
