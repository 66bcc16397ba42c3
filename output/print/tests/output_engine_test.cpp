#include "print/output_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "fincore/recording_reporter.h"
#include "text/io_result.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

std::string Lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    out.kind = kToPrinter;
    out.form = TextForm::kDos;  // a printer with codes of its own
    out.sink = &sink;
    out.dateText = "Jan  5, 2026";
    out.setup.initBytes = "\x1B@";
    out.setup.emphasisOnBytes = "\x1B" "E";
    out.setup.emphasisOffBytes = "\x1B" "F";
    out.setup.resetBytes = "\x1B@";
    out.header = {"ACME LOANS", "Printed $DATE", "^Continued, page $PAGE"};
    out.footer = {"-- end of page $PAGE --"};
  }
  // What a table does: room for each line, a new page when full, a last page break.
  void PrintBody(int lines) {
    ASSERT_TRUE(StartJob(out));
    for (int i = 1; i <= lines; ++i) {
      if (PageFull(out, 1)) {
        ASSERT_TRUE(NextPage(out));
      }
      ASSERT_TRUE(PrintLine(out, "Line " + std::to_string(i)));
    }
    ASSERT_TRUE(PageBreak(out));
  }
  std::string Body(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += "Line " + std::to_string(i) + "\r\n";
    return s;
  }
  MemorySink sink;
  OutputChannel out;
  RecordingReporter reporter;
  ScopedReporter scoped{&reporter};
};

TEST_F(PageLayout, HundredLinesOverTwoPages) {
  PrintBody(100);
  // Page 1: codes, top margin 6, the two first-page header lines, normal text; 52 lines
  // fill it to line 60 (66 less the bottom margin); the footer; a form feed.
  const std::string page1 = "\x1B@" + Lines(6) + "ACME LOANS\r\nPrinted Jan  5, 2026\r\n" + "\x1B" "F" +
                            Body(1, 52) + "-- end of page 1 --\r\n\f";
  // Page 2: codes again, top margin, the continuation header, 48 lines, blank lines down
  // to the bottom margin, the footer, a form feed.
  const std::string page2 = "\x1B@" + Lines(6) + "Continued, page 2\r\n" + "\x1B" "F" + Body(53, 100) +
                            Lines(5) + "-- end of page 2 --\r\n\f";
  EXPECT_EQ(sink.data, page1 + page2);
  EXPECT_EQ(out.linesOnPage, 0);
  EXPECT_EQ(out.page, 2);
}

TEST_F(PageLayout, NoPageLengthMeansNoFootersNoFormFeeds) {
  out.setup.pageLength = 0;
  PrintBody(100);
  EXPECT_EQ(sink.data, "\x1B@" + Lines(6) + "ACME LOANS\r\nPrinted Jan  5, 2026\r\n" + "\x1B" "F" + Body(1, 100));
}

TEST_F(PageLayout, LineFeedsInPlaceOfFormFeedsAndAnExactlyFullPage) {
  out.setup = PageSetup{};
  out.setup.pageLength = 10;
  out.setup.topMargin = 1;
  out.setup.bottomMargin = 2;
  out.setup.formFeeds = false;
  out.header.clear();
  out.footer = {"f1", "f2"};
  ASSERT_TRUE(StartJob(out));  // fewer than 25 lines remain: a page break first
  ASSERT_TRUE(PrintLine(out, "a"));
  ASSERT_TRUE(PageBreak(out));  // blank lines to 8, two footer lines: exactly full
  ASSERT_TRUE(PageBreak(out));  // an empty page: footer, then line feeds to 10
  EXPECT_EQ(sink.data, Lines(8) + "f1\r\nf2\r\n" + Lines(1) + "a\r\n" + Lines(6) + "f1\r\nf2\r\n" +
                           Lines(8) + "f1\r\nf2\r\n");
}

TEST_F(PageLayout, LeftOffsetMarkersAndTextFiles) {
  out.setup.leftOffset = 3;
  ASSERT_TRUE(PrintLine(out, "\xB3\x01" "1,000.00\x02\xB3"));
  EXPECT_EQ(sink.data, "   |\x1B" "E1,000.00\x1B" "F|\r\n");
  sink.data.clear();
  out.kind = kToTextFile;
  out.form = TextForm::kUtf8;
  ASSERT_TRUE(PrintLine(out, "\xB3\x01" "1,000.00\x02\xB3"));
  ASSERT_TRUE(SendCodes(out, "\x1B@"));  // no codes reach a file
  ASSERT_TRUE(PageBreak(out));           // and no pages
  EXPECT_EQ(sink.data, "   | 1,000.00 |\n");
}

TEST_F(PageLayout, AJobGoesOnOnAPageAlreadyBegun) {
  out.kind = kToPrinter;
  out.linesOnPage = 20;  // an earlier copy with eject off
  ASSERT_TRUE(StartJob(out));
  EXPECT_EQ(sink.data, "\x1B@");  // no margin, no header
  EXPECT_EQ(out.linesOnPage, 20);
}

TEST_F(PageLayout, PauseEscCancels) {
  out.setup.pauseAfterPage = true;
  out.pause = [](std::string_view text) {
    EXPECT_EQ(text, kNextPageText);
    return kKeyEsc;
  };
  ASSERT_TRUE(StartJob(out));
  EXPECT_FALSE(PageBreak(out));
  EXPECT_EQ(sink.data.find('\f'), std::string::npos);
}

KeyCode RetryKey(std::string_view) { return KeyCode{'R', 19}; }

TEST_F(PageLayout, FailedWritesRetryUntilEsc) {
  sink.failures = 2;
  sink.failureCode = io::kOutOfPaper;
  const KeyedMessage previous = InstallKeyedMessage(RetryKey);
  EXPECT_TRUE(PrintLine(out, "x"));
  InstallKeyedMessage(previous);
  EXPECT_EQ(sink.data, "x\r\n");

  // Without anyone to answer, the message counts as Esc: the line is given up.
  sink.failures = 1;
  EXPECT_FALSE(PrintLine(out, "y"));
  EXPECT_EQ(out.linesOnPage, 1);
}

}  // namespace
}  // namespace kvx
