// The frame of a script run: a faulty script runs nothing, and every worksheet it names
// is put aside and comes back exactly as it was, with its unsaved mark, whatever failed.
#include "script/script_run.h"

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
#include "script/script_chooser.h"
#include "script/worksheet_aside.h"
#include "worksheet/catalogue.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"
#include "windows/window_stack.h"
#include "worksheet/worksheet_empty.h"
#include "worksheet/worksheet_flags.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr ColumnId kAmountBorrowed = 50;

// Gives each test its own temporary directory, a headless console and freshly reset global state,
// so nothing one test leaves in the cells, flags or settings reaches the next. Scripts, safety
// copies and the error log all land in that directory, where tests look for them by name.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array, not
    // a pointer to a literal.
    char tmpl[] = "/tmp/kvx-script-XXXXXX";
    dir_ = mkdtemp(tmpl);
    dir_ += "/";
    previous_ = InstallConsole(&con_);
    ResetWindowStack();
    ResetLayout();
    ResetCellStore();
    ResetSettingsInForce();
    ResetWorksheetFlags();
    ResetCalcFlags();
    // Has to follow ResetSettingsInForce, which would otherwise undo it. The error log is written
    // under this path.
    SettingsInForce().networkPath.Set(dir_);
  }
  void TearDown() override {
    ResetWindowStack();
    // The fixture's console is a member about to be destroyed, so the earlier one goes back in
    // first.
    InstallConsole(previous_);
    fs::remove_all(dir_);
  }
  void Script(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // reads it; binary mode keeps the line ends exactly as given.
    std::ofstream(dir_ + name, std::ios::binary) << text;
  }
  std::string FileText(const std::string& name) {
    std::ifstream in(dir_ + name, std::ios::binary);
    // A file that can't be opened reads as an empty string, not as a failure.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void TypeAmount(double amount) {
    WriteNumber(1, kAmountBorrowed, CellState::kInput, amount);
    MarkDataChanged(kAMZ);
  }

  std::string dir_;
  HeadlessConsole con_;
  Console* previous_ = nullptr;
  RecordingReporter reporter_;
  // Declared after reporter_ because it holds its address: members are destroyed in reverse order,
  // so the reporter outlives it.
  ScopedReporter scoped_{&reporter_};
};

TEST_F(ScriptRunTest, AFaultyScriptRunsNothingAndPutsTheWorksheetBack) {
  TypeAmount(10000);
  Script("BAD.KVX", "; A script with mistakes\r\nCALC A X\r\nFOR I = 1 TO N\r\nEND\r\n");
  const ScriptRunOutcome out = RunScript(dir_, "bad");
  EXPECT_FALSE(out.executed);
  EXPECT_TRUE(out.errors);
  EXPECT_EQ(reporter_.messages, Lines{"Errors found in file \"BAD.KVX\".  See list in KVXERROR.LOG."});
  EXPECT_EQ(FileText("KVXERROR.LOG"),
            "Bad \"FOR\" statement in KVX: \"FOR I = 1 TO N\".\r\n"
            "Unmatched \"END\" statement in KVX file, line 4.\r\n");
  EXPECT_EQ(ReadNumber(8, 1, kAmountBorrowed).value, 10000);
  EXPECT_EQ(ReadNumber(8, 1, kAmountBorrowed).state, CellState::kInput);
  EXPECT_TRUE(ScreenUnsaved(kAMZ));  // the user's unsaved work still asks to be saved
  EXPECT_FALSE(VariantOn(kAMZ));
  EXPECT_FALSE(fs::exists(dir_ + "B4SCRPT.AMZ"));
}

TEST_F(ScriptRunTest, ALogThatCannotBeMadeStillStopsTheRun) {
  Script("BAD.KVX", "; t\nHELLO\n");
  // Only the log's directory is missing; the script is still found through the directory passed to
  // RunScript.
  SettingsInForce().networkPath.Set(dir_ + "missing/");
  const ScriptRunOutcome out = RunScript(dir_, "BAD");
  EXPECT_FALSE(out.executed);
  EXPECT_TRUE(out.errors);
  // The error list is also returned in the outcome, so it survives when no log file can be made.
  EXPECT_EQ(out.log, Lines{"Unknown command in KVX file: \"HELLO\"."});
  EXPECT_EQ(reporter_.messages.front(), "Errors found in file \"BAD.KVX\".  See list in KVXERROR.LOG.");
}

TEST_F(ScriptRunTest, ACleanScriptLogsNothing) {
  Script("GOOD.KVX", "; Fine\nX = 1\n");
  const ScriptRunOutcome out = RunScript(dir_, "GOOD");
  EXPECT_TRUE(out.executed);
  EXPECT_FALSE(out.errors);
  EXPECT_FALSE(fs::exists(dir_ + "KVXERROR.LOG"));
}

TEST_F(ScriptRunTest, ASafetyCopyLeftByAnEarlierRunIsNeverOverwritten) {
  TypeAmount(5000);
  Script("B4SCRPT.AMZ", "an earlier user's worksheet");
  Script("CALCA.KVX", "; t\nCALC A\n");
  const ScriptRunOutcome out = RunScript(dir_, "CALCA");
  EXPECT_FALSE(out.executed);
  // A refusal to run isn't a mistake in the script, so errors stays false and only executed tells
  // the caller.
  EXPECT_FALSE(out.errors);
  EXPECT_EQ(reporter_.messages, Lines{"A worksheet put aside by an earlier script is still in " + dir_ +
                                      "B4SCRPT.AMZ.  Load or remove it first."});
  EXPECT_EQ(FileText("B4SCRPT.AMZ"), "an earlier user's worksheet");
  EXPECT_EQ(ReadNumber(8, 1, kAmountBorrowed).value, 5000);  // untouched, not cleared
}

TEST_F(ScriptRunTest, AFailedSaveRunsNothingAndAnEarlierPutAsideComesBack) {
  // The mortgage worksheet is put aside first; the amortization copy cannot be written
  // because a directory stands where its file would go.
  WriteNumber(1, 20, CellState::kInput, 250000);
  TypeAmount(7000);
  fs::create_directory(dir_ + "B4SCRPT.AMZ");
  // CALC M comes first so that one worksheet is already put aside when the second copy fails,
  // which forces the restore.
  Script("TWO.KVX", "; t\nCALC M\nCALC A\n");
  const ScriptRunOutcome out = RunScript(dir_, "TWO");
  EXPECT_FALSE(out.executed);
  EXPECT_FALSE(out.errors);
  EXPECT_FALSE(fs::exists(dir_ + "KVXERROR.LOG"));
  EXPECT_EQ(ReadNumber(5, 1, 20).value, 250000);
  EXPECT_EQ(ReadNumber(8, 1, kAmountBorrowed).value, 7000);
  // Once its worksheet is back, the first safety copy must be gone, or it would block the next
  // run.
  EXPECT_FALSE(fs::exists(dir_ + "B4SCRPT.MTG"));
}

TEST_F(ScriptRunTest, AnEmptyNamedWorksheetIsEmptiedAgain) {
  Script("CLR.KVX", "; t\nKV_CLEAR I\n");
  ASSERT_TRUE(WorksheetIsEmpty(kINV));
  WorksheetAside aside;
  ASSERT_TRUE(aside.PutAside(kINV));
  WriteNumber(1, 82, CellState::kInput, 100);  // what a script step would leave
  EXPECT_FALSE(WorksheetIsEmpty(kINV));
  EXPECT_TRUE(aside.PutBack());
  EXPECT_TRUE(WorksheetIsEmpty(kINV));
  EXPECT_FALSE(ScreenUnsaved(kINV));
  EXPECT_FALSE(fs::exists(dir_ + "B4SCRPT.INV"));
}

TEST_F(ScriptRunTest, TheListShowsTitlesShippedFirstAndPassesOverLongNames) {
  const std::string user = dir_ + "user/";
  fs::create_directory(user);
  Script("b.kvx", ";Second by name\n");
  Script("A.KVX", "; First by name\n");
  Script("TOOLONGNAME.KVX", "; never listed\n");
  Script("C.TXT", "; not a script\n");
  // The 80-character title is cut to 68 in the list, and numbering carries on from the first
  // directory, giving this entry 3.
  std::ofstream(user + "MINE.KVX") << "; " << std::string(80, 'x') << "\n";
  const std::vector<ListedScript> listed = ListScripts(dir_, user);
  Lines items;
  for (const ListedScript& s : listed) items.push_back(s.item);
  EXPECT_EQ(items, (Lines{"1- First by name", "2- Second by name", "3- " + std::string(68, 'x')}));
  EXPECT_EQ(listed[2].dir, user);
  EXPECT_EQ(listed[1].name, "b");
}

// A pipe named like a script is passed over at once: the list never waits on it.
TEST_F(ScriptRunTest, APipeNamedLikeAScriptIsPassedOver) {
  Script("A.KVX", "; First by name\n");
  // Opening a pipe for reading blocks until a writer appears, so a list that opened this one
  // normally would hang the test.
  ASSERT_EQ(::mkfifo((dir_ + "P.KVX").c_str(), 0600), 0);
  // The same directory is given twice, yet its script must be listed once.
  const std::vector<ListedScript> listed = ListScripts(dir_, dir_);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].item, "1- First by name");
}

TEST_F(ScriptRunTest, NoScriptsSaysSo) {
  SetSupportDirectory(dir_);
  ChooseScript(kNoScreen);
  EXPECT_EQ(reporter_.messages, Lines{"No script files available."});
}

}  // namespace
}  // namespace kvx
