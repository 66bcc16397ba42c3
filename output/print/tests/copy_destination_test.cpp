/*
 * Checks the questions that choose where a copy goes and under what file name. Each test queues
 * its keys, and any yes or no answers, before calling AskCopyDestination or AskFileName, which
 * then consume them; the result and the recorded messages are compared afterwards.
 */
#include "print/copy_destination.h"

#include "print_fixture.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

class CopyDestinationTest : public PrintFixture {
 protected:
  // Twelve backspaces clear at most twelve characters, so a longer text already in the field would
  // survive in part.
  void Type(std::string_view text) {
    for (int i = 0; i < 12; ++i) console_.PushKey(0, scan::kEnd);  // empty the field
    for (int i = 0; i < 12; ++i) console_.PushKey(8, scan::kBackspace);
    console_.PushText(text);
    console_.PushKey(13, scan::kEnter);
  }
};

TEST_F(CopyDestinationTest, QuestionAnswers) {
  struct Case {
    std::string keys;
    bool spreadsheet;
    DestinationKind want;
  };
  // Without a spreadsheet "f" settles the answer at once; with one, a second key picks the format.
  const Case cases[] = {
      {"p", false, kToPrinter}, {"\r", false, kToPrinter}, {"f", false, kToTextFile},
      {"xf", false, kToTextFile},  // other keys ask again
      {"fl", true, kToSpreadsheet}, {"fw", true, kToTextFile}, {"\x1B", true, kToNone},
      {"f\x1B", true, kToNone},
  };
  for (const Case& c : cases) {
    for (char k : c.keys) {
      if (k == '\r') console_.PushKey(13, scan::kEnter);
      else if (k == 27) console_.PushKey(27, scan::kEsc);
      else console_.PushChar(k);
    }
    EXPECT_EQ(AskCopyDestination(c.spreadsheet), c.want) << c.keys;
  }
}

TEST_F(CopyDestinationTest, BareNamesInTheDirectoryAndDevicesAsThemselves) {
  Type("loan.txt");
  FileNameAnswer a = AskFileName("", dir_, "", NameMode::kName, "");
  EXPECT_EQ(a.path, dir_ + "LOAN.TXT");
  EXPECT_EQ(a.mode, FileMode::kReplace);

  Type("lpt1");
  EXPECT_EQ(AskFileName("", dir_, "", NameMode::kName, "").path, "LPT1");

  // A separator cannot be typed, and a name that begins with "." is refused.
  for (const char* hidden : {"../x", ".bashrc"}) {
    // One call consumes both names: the first is refused with a message, the second accepted.
    // "../x" arrives as "..x", so it too begins with a dot.
    reporter_.messages.clear();
    Type(hidden);
    Type("x");
    EXPECT_EQ(AskFileName("", dir_, "", NameMode::kName, "").path, dir_ + "X") << hidden;
    EXPECT_EQ(reporter_.messages, std::vector<std::string>{"Please specify a file name."}) << hidden;
  }

  Type("memo");
  EXPECT_EQ(AskFileName("", dir_, "TXT", NameMode::kName, "").path, dir_ + "MEMO.TXT");

  console_.PushKey(27, scan::kEsc);
  EXPECT_TRUE(AskFileName("", dir_, "", NameMode::kName, "X").path.empty());
}

TEST_F(CopyDestinationTest, ExistingFilesAskFirst) {
  Write("report.txt", "old");  // found without regard to case, spelled as on disk
  // After a no the name is asked again, which is why the name is queued twice.
  reporter_.answers = {YesNo::kNo, YesNo::kYes};
  Type("REPORT.TXT");
  Type("REPORT.TXT");
  const FileNameAnswer a = AskFileName("", dir_, "", NameMode::kName, "");
  EXPECT_EQ(a.path, dir_ + "report.txt");
  EXPECT_EQ(a.mode, FileMode::kReplace);
  ASSERT_EQ(reporter_.questions.size(), 2u);
  EXPECT_EQ(reporter_.questions[0], " Overwrite " + dir_ + "report.txt [Y/N] ? ");

  // With the "%A" extension a yes means append, where the report above was replaced.
  Write("LOANS.%A", "x");
  reporter_.answers = {YesNo::kYes};
  Type("LOANS");
  const FileNameAnswer w = AskFileName("", dir_, "%A", NameMode::kName, "");
  EXPECT_EQ(w.mode, FileMode::kAppend);
  EXPECT_EQ(reporter_.questions.back(), " Append to " + dir_ + "LOANS.%A [Y/N] ? ");

  reporter_.answers = {YesNo::kEsc};
  Type("REPORT.TXT");
  EXPECT_TRUE(AskFileName("", dir_, "", NameMode::kName, "").path.empty());
}

}  // namespace
}  // namespace kvx
