/*
 * Runs examples from start to end against a real EXAMPLES.% in a temporary directory, with a
 * headless console and a recording reporter. A test usually builds its file with WriteExamples and
 * LoanEntry, types a user's loan, starts an example through Entry, then checks the amount, marks,
 * messages and safety copy. LoanEntry works in the live worksheet and leaves it empty, so the
 * user's loan has to be typed after the file is built.
 */
#include "examples/worked_examples.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "files/file_places.h"
#include "files/last_file_name.h"
#include "files/screen_file_writer.h"
#include "files/screen_image.h"
#include "windows/window_stack.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/entry_buffer.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

constexpr ColumnId kAmount = 50, kRate = 52;
constexpr BlockId kLoanBlock = 8;

class WorkedExamples : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kvx-examples-XXXXXX";
    // mkdtemp replaces the X's in pattern, which must therefore be a writable array. The closing
    // slash lets file names simply be appended to dir_.
    dir_ = std::string(::mkdtemp(pattern)) + "/";
    previous_ = InstallConsole(&console_);
    console_.SetMouse(false);
    Fresh();
    ResetExampleMode();
    SetSupportDirectory(dir_);
  }
  void TearDown() override {
    ResetExampleMode();
    ResetWindowStack();
    InstallConsole(previous_);
    std::filesystem::remove_all(dir_);
  }
  // Worksheet, settings, flags and file names outlive a test case, so each one starts by resetting
  // them; otherwise a loan or a mark from the case before would show up here.
  static void Fresh() {
    ResetWindowStack();
    ResetCellStore();
    ResetSettingsInForce();
    ResetLayout();
    ResetWorksheetFlags();
    ResetCalcFlags();
    DropEntry();
    ResetScreenFileNames();
  }
  // The amortization worksheet holding a loan of this amount, encoded as a file would.
  std::vector<uint8_t> LoanEntry(const std::string& amount) {
    ClearScreenData(kAMZ);
    EXPECT_EQ(AcceptEntry(kLoanBlock, 1, kAmount, amount), EntryResult::kStored);
    EXPECT_EQ(AcceptEntry(kLoanBlock, 1, kRate, "6"), EntryResult::kStored);
    // The entry also carries the settings in force at this moment, which the settings test relies
    // on. It is encoded before the second clearing empties the screen.
    std::vector<uint8_t> e = *EncodeScreenEntry(CaptureScreenImage(kAMZ));
    ClearScreenData(kAMZ);
    return e;
  }
  // EXAMPLES.% with the given records, each a text part and a worksheet entry.
  void WriteExamples(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records,
                     const std::string& letters = "aA") {
    std::string index;
    // The offsets in the index depend on its length, and its length on their digits, so it is
    // rebuilt until the length holds. With one record the first pass writes offset 0 and gives 18
    // bytes; offset 18 has one digit more and gives 19; offset 19 gives 19 again, and the loop
    // ends.
    for (size_t length = 0;;) {
      index.clear();
      size_t at = length;
      for (size_t i = 0; i < records.size(); ++i) {
        index += std::string(1, letters[i]) + "Example " + std::to_string(i + 1) + "\r\n" + std::to_string(at) + "\r\n";
        at += records[i].first.size() + records[i].second.size();
      }
      index += "*\r\n";
      if (index.size() == length) break;
      length = index.size();
    }
    std::ofstream out(dir_ + "EXAMPLES.%", std::ios::binary | std::ios::trunc);
    out << index;
    for (const auto& r : records) {
      out << r.first;
      out.write(reinterpret_cast<const char*>(r.second.data()), static_cast<std::streamsize>(r.second.size()));
    }
  }
  ExampleEntry Entry(size_t k) {
    std::ifstream in(dir_ + "EXAMPLES.%", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // at throws when the index has fewer entries, so a badly built file fails the test here and
    // not later.
    return ReadExampleIndex(file).at(k);
  }
  std::string Backup() const { return dir_ + "B4XMPL.AMZ"; }
  std::vector<uint8_t> Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  double Amount() const { return ReadNumber(kLoanBlock, 1, kAmount).value; }
  void TypeUserLoan() {
    ASSERT_EQ(AcceptEntry(kLoanBlock, 1, kAmount, "10000"), EntryResult::kStored);
    MarkDataChanged(kAMZ);
    RememberScreenFileName(kAMZ, "MYLOAN.AMZ");
    // Points the settings directory at the test's own, where Backup() looks for the safety copy.
    SettingsInForce().networkPath.Set(dir_);
  }

  std::string dir_;
  HeadlessConsole console_;
  RecordingReporter reporter_;
  // Declared after reporter_, so it is destroyed first and never outlives the reporter it points
  // to.
  ScopedReporter scoped_{&reporter_};
  Console* previous_ = nullptr;
  // No block layouts, one line on row 12, the closing 0 and then the mark line; the worksheet
  // entry follows directly.
  const std::string kText = "0\r\n12 An example\r\n0\r\n\xFE\r\n";
};

TEST_F(WorkedExamples, TheUsersWorksheetWaitsInItsSafetyCopyAndComesBackWithItsMarks) {
  WriteExamples({{kText, LoanEntry("243400")}, {kText, LoanEntry("50000")}});
  TypeUserLoan();
  ASSERT_TRUE(StartExample(Entry(0), kAMZ));
  EXPECT_TRUE(ExampleRunning());
  EXPECT_EQ(Amount(), 243400.0);
  ASSERT_TRUE(std::filesystem::exists(Backup()));
  const std::vector<uint8_t> saved = Bytes(Backup());
  // A second example replaces the first; the user's worksheet stays where it was.
  ASSERT_TRUE(StartExample(Entry(1), kAMZ));
  EXPECT_EQ(Amount(), 50000.0);
  // Had the second start put the worksheet aside again, the copy would now hold the first
  // example's 243400 and not the user's 10000.
  EXPECT_EQ(Bytes(Backup()), saved);

  EXPECT_EQ(LeaveExample(), kNoScreen);  // it came from its own screen
  EXPECT_FALSE(ExampleRunning());
  EXPECT_EQ(Amount(), 10000.0);
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_TRUE(ScreenUnsaved(kAMZ));
  // The name was given as MYLOAN.AMZ and is remembered without its extension.
  EXPECT_EQ(LastScreenFileName(kAMZ), "MYLOAN");
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
}

TEST_F(WorkedExamples, AnEmptyWorksheetWritesNoSafetyCopyAndIsEmptyAgain) {
  WriteExamples({{kText, LoanEntry("243400")}});
  SettingsInForce().networkPath.Set(dir_);
  // The example belongs to the amortization screen but is started from another, so leaving has a
  // screen to go back to.
  ASSERT_TRUE(StartExample(Entry(0), kMTG));
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_EQ(LeaveExample(), kMTG);  // the screen it was chosen on
  EXPECT_EQ(LineCount(kLoanBlock), 0);
  EXPECT_FALSE(ScreenUnsaved(kAMZ));
}

TEST_F(WorkedExamples, ADamagedRecordOrFileChangesNothing) {
  struct Case {
    const char* what;
    std::string text;
    bool entry;
  };
  const Case cases[] = {
      {"a text row off the screen", "0\r\n30 Text\r\n0\r\n\xFE\r\n", true},
      {"a block of another screen", "1\r\n7 10\r\n0\r\n\xFE\r\n", true},
      {"no worksheet after the mark", "0\r\n0\r\n\xFE\r\n", false},
  };
  for (const Case& c : cases) {
    // Written before the loan is typed, because LoanEntry clears the screen. The third case has no
    // entry bytes, so the file ends right after the mark.
    WriteExamples({{c.text, c.entry ? LoanEntry("243400") : std::vector<uint8_t>{}}});
    TypeUserLoan();
    reporter_.messages.clear();
    EXPECT_FALSE(StartExample(Entry(0), kAMZ)) << c.what;
    EXPECT_FALSE(ExampleRunning()) << c.what;
    ASSERT_EQ(reporter_.messages.size(), 1u) << c.what;
    EXPECT_EQ(reporter_.messages[0], "Cannot read example file.") << c.what;
    EXPECT_EQ(Amount(), 10000.0) << c.what;
    // No safety copy may exist, as the record is refused before the user's worksheet is put aside.
    EXPECT_FALSE(std::filesystem::exists(Backup())) << c.what;
  }
  reporter_.messages.clear();
  std::filesystem::remove(dir_ + "EXAMPLES.%");
  EXPECT_FALSE(ChooseExample('A'));
  WriteExamples({{kText, LoanEntry("1")}}, "M");
  // The index itself reads well here, but its one entry is for another screen; an empty list gives
  // the same message as a damaged file.
  EXPECT_FALSE(ChooseExample('A'));  // no entry for this screen
  ASSERT_EQ(reporter_.messages.size(), 2u);
  EXPECT_EQ(reporter_.messages[0], "Example file \"" + dir_ + "EXAMPLES.%\" not found. ");
  EXPECT_EQ(reporter_.messages[1], "Example file \"" + dir_ + "EXAMPLES.%\" is corrupted. ");
}

TEST_F(WorkedExamples, ASafetyCopyThatCannotBeWrittenLoadsNoExample) {
  WriteExamples({{kText, LoanEntry("243400")}});
  TypeUserLoan();
  // This has to follow TypeUserLoan, which sets the path to dir_. The directory named here was
  // never made, so the safety copy cannot be written.
  SettingsInForce().networkPath.Set(dir_ + "missing/");
  EXPECT_FALSE(StartExample(Entry(0), kAMZ));
  EXPECT_FALSE(ExampleRunning());
  EXPECT_EQ(Amount(), 10000.0);
  EXPECT_FALSE(reporter_.messages.empty());
}

TEST_F(WorkedExamples, SettingsTakenWithAnExampleAreTheUsersAgainAfterIt) {
  SettingsInForce().basis = 0;  // the example is made on the 365-day basis
  const std::vector<uint8_t> entry = LoanEntry("243400");
  // The entry has taken basis 0 with it; the reset gives the user the default settings again
  // before the example is loaded.
  ResetSettingsInForce();
  WriteExamples({{kText, entry}});
  TypeUserLoan();
  const uint8_t userBasis = SettingsInForce().basis;
  // Queued beforehand because the question is asked inside StartExample. Yes makes the example's
  // basis replace the user's, which gives LeaveExample something to undo.
  reporter_.answers.push_back(YesNo::kYes);
  ASSERT_TRUE(StartExample(Entry(0), kAMZ));
  ASSERT_EQ(reporter_.questions.size(), 1u);
  EXPECT_EQ(reporter_.questions[0], "Load relevant computational defaults with data file [Y/N] ? ");
  EXPECT_EQ(SettingsInForce().basis, 0);
  LeaveExample();
  EXPECT_EQ(SettingsInForce().basis, userBasis);
}

TEST_F(WorkedExamples, TheStatusLineAndTheExplanationStandOverTheScreen) {
  WriteExamples({{"0\r\n12 Short text\r\n0\r\n\xFE\r\n", LoanEntry("243400")}});
  SettingsInForce().networkPath.Set(dir_);
  // The row is filled with dots in another attribute, so any cell the overlay leaves alone can be
  // told from one it cleared.
  console_.Buffer().PutText(12, 1, std::string(80, '.'), 0x17);
  ASSERT_TRUE(StartExample(Entry(0), kAMZ));
  DrawExampleOverlay();
  const CellBuffer& s = console_.Buffer();
  EXPECT_EQ(s.RowText(25), " Esc\xF9" "Exit example" + std::string(55, ' ') + "C\xF9" "Calc  ");
  // Column 1 keeps its dot, the ten characters of the text follow from column 2, and the blank in
  // column 12 was a dot before the row was cleared.
  EXPECT_EQ(s.RowText(12, 1, 12), ".Short text ");
  EXPECT_EQ(s.Get(12, 2).attr, 0x70);
  EXPECT_EQ(s.Get(12, 79).attr, 0x70);  // the rest of the row cleared
  EXPECT_EQ(s.Get(12, 1).attr, 0x17);
  EXPECT_EQ(ExampleStatusText().size(), 80u);
}

}  // namespace
}  // namespace kvx
