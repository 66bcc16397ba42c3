// Scripts run headless on the real screens: the shipped samples with typed answers, and
// small scripts for the interpreter's rules, checked on the screen, in the worksheets,
// in the log and in the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fincore/date_text.h"
#include "script_runner.h"
#include "worksheet/cell_access.h"
#include "worksheet/screen_entry.h"
#include "worksheet/settings_in_force.h"
#include "settings/settings_record.h"

namespace kvx {
namespace {

using Lines = std::vector<std::string>;

constexpr ColumnId kAmount = 50, kLoanDate = 51, kRate = 52, kPeriods = 54, kPayment = 57;
constexpr BlockId kLoanTerms = 8;

// Fills in a loan dated 5 January 2026 as if typed and has it calculated. The payment is left out,
// so it is the value worked out. The rate is stored as a fraction, 12 becoming 0.12. The flags are
// assigned, not added to, and must be set before the command is sent.
void CalculateAmz(double amount, double ratePercent, int periods) {
  WriteNumber(1, kAmount, CellState::kInput, amount);
  WriteDate(1, kLoanDate, CellState::kInput, MakeDate(2026, 1, 5));
  WriteNumber(1, kRate, CellState::kInput, ratePercent / 100);
  WriteNumber(1, kPeriods, CellState::kInput, periods);
  WorksheetFlags() = kFlagCalcRequested;
  SendScreenCommand(kAMZ, kScreenCalculate);
}

// Rows count from 1, so row 6 is element 5. Trailing blanks are cut, and expected texts must be
// written without them.
std::string Row(const std::vector<std::string>& shot, int row) {
  std::string s = shot[static_cast<size_t>(row - 1)];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class ScriptStepsTest : public ScriptRunnerTest {};

TEST_F(ScriptStepsTest, MonthlyPaymentSampleAsksShowsAndPutsTheWorksheetBack) {
  // The user's own loan, in place before the script uses the same worksheet. Its payment is
  // checked first, since the check after the run proves nothing unless 888.49 was there to begin
  // with.
  CalculateAmz(10000, 12, 12);
  ASSERT_EQ(CellText(1, kPayment).text, "888.49");
  // The three numbers end with Enter, but the yes or no question takes its single key at once, so
  // no Enter follows the N.
  con_.Answer("243400\r5.25\r348\rN");
  const ScriptRunOutcome out = RunShipped("LOANPMT");
  EXPECT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  // The result is read from the shot taken at the question, when all four lines were on the
  // screen.
  const auto* shot = con_.ShotWith(6, "Another loan (Y/N)? ");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(Row(*shot, 1), "Amount borrowed: 243400");
  EXPECT_EQ(Row(*shot, 2), "Yearly rate %:   5.25");
  EXPECT_EQ(Row(*shot, 3), "Payments:        348");
  EXPECT_EQ(Row(*shot, 4), "Monthly payment: 1,363.29");
  // The user's loan is back as it was, its payment still a computed one.
  EXPECT_EQ(ReadNumber(kLoanTerms, 1, kAmount).value, 10000);
  EXPECT_EQ(CellText(1, kPayment).text, "888.49");
  EXPECT_EQ(ReadDisplayState(kLoanTerms, 1, kPayment), CellState::kComputed);
  EXPECT_FALSE(Exists("B4SCRPT.AMZ"));
}

// 243,400 at 5.25 % from 5 January 2026: the payments the amortization screen gives.
TEST_F(ScriptStepsTest, MonthlyPaymentsForSeveralTerms) {
  // Each Y starts the next loan with no Enter between, and the N ends the script. The fourth loan
  // is the one CalculateAmz types, so it must come to the same 888.49.
  con_.Answer("243400\r5.25\r348\rY243400\r5.25\r360\rY243400\r5.25\r240\rY10000\r12\r12\rN");
  ASSERT_TRUE(RunShipped("LOANPMT").Succeeded());
  Lines payments;
  // Each loan waits at several prompts. Only the shot at the closing question has the finished
  // payment on row 4, which gives one entry for each loan.
  for (const auto& shot : con_.shots)
    if (Row(shot, 6) == "Another loan (Y/N)?") payments.push_back(Row(shot, 4));
  EXPECT_EQ(payments, (Lines{"Monthly payment: 1,363.29", "Monthly payment: 1,344.06",
                             "Monthly payment: 1,640.14", "Monthly payment: 888.49"}));
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// What a run gave back, together with the screen it left. The screen is copied because the next
// run writes on the same console.
struct Ran {
  ScriptRunOutcome out;
  Lines screen;  // rows 1..25, trailing blanks cut
};

class ScriptRulesTest : public ScriptRunnerTest {
 protected:
  Ran Go(const std::string& text, const std::string& answers = "") {
    Script("T", "; test\n" + text);
    con_.answers.clear();
    con_.Answer(answers);
    Ran r;
    r.out = RunOwn("T");
    for (const std::string& line : con_.ScreenLines()) {
      std::string s = line;
      while (!s.empty() && s.back() == ' ') s.pop_back();
      r.screen.push_back(s);
    }
    return r;
  }
};

// Each script writes what it found on row 1; the table says what that row reads.
TEST_F(ScriptRulesTest, StepsAndTheirResults) {
  // The log must be empty in every case, so these are scripts that end normally, even where Esc
  // ends them or a value comes out as ERROR.
  struct Case {
    const char* name;
    std::string script;
    std::string answers;
    std::string row1;
  };
  // CURSOR_TO takes the column first, so after the echoed N the word no starts at column 3. The
  // stepped loop adds 1+4+7+10 = 22. Dates are given as day, month, year: 15,1,2024 and one month
  // is 2/15/24, and 31 days back is 1/15/24. A.Y counts from 1900, so 124+1 gives 125.00. Day
  // number 3 is 3 January 1900. Column 300 is held to column 80: x, 78 blanks and y.
  const std::vector<Case> cases = {
      {"Esc at READ without ESCAPE_TO ends the script", "READ_NUMBER X\nWRITE \"on\"\n", "\x1b", ""},
      {"Esc at READ with ESCAPE_TO goes to the label",
       "ESCAPE_TO 5\nREAD_NUMBER X\nWRITE \"on\"\nLABEL 5\nWRITE \"at 5\"\n", "\x1b", "at 5"},
      {"Esc at YN ends the script even after ESCAPE_TO",
       "ESCAPE_TO 5\nIF YN\nEND\nLABEL 5\nCURSOR_TO 1, 1\nWRITE \"at 5\"\n", "\x1b", ""},
      {"a number read until it is one", "READ_NUMBER X\nCURSOR_TO 1, 1\nWRITE X\n", "-\r12.5\r", "12.5000"},
      {"FOR leaves its variable past the end", "FOR I = 1 TO 3\nEND\nWRITE I\n", "", "4"},
      {"FOR runs no body when the start is past the end",
       "N = 0\nFOR I = 5 TO 1\nN = N+1\nEND\nWRITE N\nWRITE \" \"\nWRITE I\n", "", "0 5"},
      {"FOR with a step", "S = 0\nFOR I = 1 TO 10 STEP 3\nS = S+I\nEND\nWRITE S\n", "", "22"},
      {"WHILE and GOTO", "X = 0\nWHILE X < 3\nX = X+1\nEND\nGOTO 2\nX = 99\nLABEL 2\nWRITE X\n", "", "3"},
      {"IF, ELSE and NOT", "A = 1\nIF NOT A<2\nWRITE \"no\"\nELSE\nWRITE \"yes\"\nEND\n", "", "yes"},
      {"NOT YN inverts the answer", "IF NOT YN\nCURSOR_TO 3, 1\nWRITE \"no\"\nELSE\nCURSOR_TO 3, 1\nWRITE \"yes\"\nEND\n", "N",
       "N no"},
      {"WRITE of money", "X = 1234.5\nWRITE X\n", "", "1,234.50"},
      {"WRITE of a whole number", "X = 3.0\nWRITE X\n", "", "3"},
      {"WRITE of a rate", "X = 0.25\nWRITE X\n", "", "0.2500"},
      {"WRITE of nothing", "X = 5/0\nWRITE X\nY = Z+1\nWRITE Y\n", "", "ERRORERROR"},
      {"WRITE with a new line", "WRITE \"a\\nb\"\nWRITE \"c\"\n", "", "a"},
      {"dates moved and counted",
       "A = 15,1,2024\nB = 3,3,2025\nMONTHS_BTWN A B M\nWRITE M\nADD_MONTHS A 1\nWRITE \" \"\nWRITE_DATE A\n"
       "ADD_DAYS A -31\nWRITE \" \"\nWRITE A\n",
       "", "14  2/15/24  1/15/24"},
      {"an amount not present leaves no date", "A = 15,1,2024\nADD_DAYS A Q\nWRITE A\n", "", "ERROR"},
      {"a date part", "A = 15,1,2024\nX = A.Y+A.M\nWRITE X\n", "", "125.00"},
      {"WRITE_INT and WRITE_DATE", "X = 2.6\nWRITE_INT X\nWRITE \" \"\nN = 3\nWRITE_DATE N\n", "", "3  1/ 3/00"},

      {"the cursor stays in the window", "CURSOR_TO 1, 1\nWRITE \"x\"\nX = 300\nCURSOR_TO X, 1\nWRITE \"y\"\n", "",
       "x" + std::string(78, ' ') + "y"},
      {"CENTER", "WINDOW 1 1 10 5\nCENTER \"ab\"\n", "", "   ab"},
      {"READ_TODAY offers today", "READ_TODAY D\nCURSOR_TO 1, 1\nCLREOL\nWRITE D\n", "\r", " 1/ 5/26"},
  };
  // Most of these scripts write without clearing first, so the screen is wiped after each case.
  // Otherwise the text of one would show in row 1 of the next.
  for (const Case& c : cases) {
    con_.ClearShots();
    const Ran r = Go(c.script, c.answers);
    EXPECT_TRUE(r.out.log.empty()) << c.name << ": " << (r.out.log.empty() ? "" : r.out.log.front());
    EXPECT_EQ(r.screen[0], c.row1) << c.name;
    con_.Buffer().Clear();
  }
}

TEST_F(ScriptRulesTest, CellsTakeWhatTypingGives) {
  // The script puts and gets the rate in percent, as a user types it: 5.25 comes back as 5.2500,
  // where CalculateAmz has to store a fraction.
  const Ran r = Go("KV_CLEAR A\nR = 5.25\nPUT_NUMBER R 52 1\nGET_NUMBER BACK 52 1\nWRITE BACK\n");
  ASSERT_TRUE(r.out.log.empty()) << r.out.log.front();
  EXPECT_EQ(r.screen[0], "5.2500");
  // A worksheet the script named comes back empty, as it was.
  EXPECT_EQ(LineCount(kLoanTerms), 0);
}

// Every script gets one more step that writes on row 1. The row must stay empty, which shows that
// the run ended at the fault.
TEST_F(ScriptRulesTest, RunTimeErrorsStopTheRunAfterTheirStep) {
  struct Case {
    const char* name;
    std::string script;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"a date into a number column", "D = 1,1,2026\nPUT_DATE D 50 1\n", "Data type conflict in KVX file, line 3."},
      {"a number into a choice column", "X = 1\nPUT_NUMBER X 16 1\n", "Data type conflict in KVX file, line 3."},
      {"a row the block cannot hold", "X = 1\nPUT_NUMBER X 50 2\n", "Bad column or row number in KVX file, line 3."},
      {"no such column", "X = 1\nPUT_NUMBER X 40 1\n", "Bad column or row number in KVX file, line 3."},
      {"a reserved number", "GET_NUMBER X 35 1\n", "Cannot retrieve data from row 1, col 35 at step 2."},
      {"an empty cell", "KV_CLEAR A\nGET_NUMBER X 57 1\n", "Data source for assignment is an empty cell, line 3."},
      {"a result not found", "GET_NUMBER X 31 1\n", "Data source for assignment is an empty cell, line 2."},
      {"not a date", "X = 5\nADD_DAYS X 3\n", "\"X\" is not a date variable, line 3."},
      {"MONTHS_BTWN of a number", "X = 5\nMONTHS_BTWN X TODAY_ M\n", "\"X\" is not a date variable, line 3."},
  };
  for (const Case& c : cases) {
    const Ran r = Go(c.script + "WRITE \"went on\"\n");
    // The script did start, so the fault came up while it ran and was not found before the first
    // step.
    EXPECT_TRUE(r.out.executed) << c.name;
    EXPECT_EQ(r.out.log, Lines{c.logged}) << c.name;
    EXPECT_EQ(r.screen[0], "") << c.name;
    // The file is compared whole, so each run must begin a new log and not add to the one before.
    EXPECT_EQ(FileText("KVXERROR.LOG"), c.logged + "\r\n") << c.name;
    // Go keeps the messages of earlier cases, so only the newest one belongs to this run.
    EXPECT_EQ(reporter_.messages.back(), "Errors found in file \"T.KVX\".  See list in KVXERROR.LOG.") << c.name;
  }
}

TEST_F(ScriptRulesTest, SettingsChangeAndComeBack) {
  // A start value that differs from the 2 expected next, so that the first check sees a real
  // change.
  SettingsInForce().basis = 1;
  Go("SETTINGS 365/360\n");
  EXPECT_EQ(SettingsInForce().basis, 2);
  Go("SETTINGS 360 365\n");
  EXPECT_EQ(SettingsInForce().basis, 0);  // the last word wins
  // Settings outlast a run that does not restore them, so this one starts from the 0 left by the
  // run before and must return to it.
  Go("SETTINGS 360 USA\nRESTORE_SETTINGS\n");
  EXPECT_EQ(SettingsInForce().basis, 0);
  EXPECT_EQ(SettingsInForce().interestOnInterest, 0);
}

TEST_F(ScriptRulesTest, TheTrace) {
  Go("TRON\nTRON\nREAD_NUMBER RATE\nIF RATE > 5\nEND\nIF RATE < 5\nEND\nX = 1\nPUT_NUMBER X 50 9\n", "5.25\r");
  EXPECT_EQ(FileText("KVXTRACE.LOG"),
            "  2: TRON\r\n"
            "  3: TRON \r\n"
            "  4: READ_NUMBER RATE type=1 (currency). -> \"5.25\" =     5.25\r\n"
            "  5: IF Not branching.\r\n"
            "  6: END (to step 6)\r\n"
            "  7: IF Branching to 8\r\n"
            "  9: ASSIGN X type=1 (currency). -> 1 =     1.00\r\n"
            " 10: PUT_NUMBER Bad  col or row number: 50,9\r\n");
  Go("TROFF\nTRON\nREAD_NUMBER X\nTROFF\nWRITE \"x\"\n", "\x1b");
  EXPECT_EQ(FileText("KVXTRACE.LOG"),
            "  3: TRON\r\n"
            "  4: READ_NUMBER User pressed <Esc>\r\n");
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

class SampleScriptsTest : public ScriptRunnerTest {
 protected:
  // Reads the console as it stands after the run. Text that a script clears before its end has to
  // be fetched with ShotAt instead.
  Lines Screen() const {
    Lines out;
    for (const std::string& line : con_.ScreenLines()) {
      std::string s = line;
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
  // The screen at the first wait whose row `row` starts with `text`, rows trimmed.
  Lines ShotAt(int row, std::string_view text) const {
    Lines out;
    // No matching shot gives an empty list, which callers check before they index it. In a blank
    // row nothing but blanks is found, and the npos returned plus 1 wraps to 0, so the row becomes
    // an empty string.
    if (const auto* shot = con_.ShotWith(row, text))
      for (const std::string& line : *shot) out.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return out;
  }
};

// The dates moved by the calendar; the life expectancy dates are those of the shipped
// life tables (one life, and the later of two).
TEST_F(SampleScriptsTest, Dates) {
  // The third Enter accepts the date offered, 5 January 2026, and the blank answers the closing
  // prompt.
  con_.Answer("6/15/60\r3/2/62\r\r ");
  const ScriptRunOutcome out = RunShipped("DATES");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  Lines s = ShotAt(14, "Any key to end.");
  ASSERT_FALSE(s.empty());
  // Drops the rows below the results, among them the prompt on row 14 that the shot was found by.
  s.resize(12);
  // From June 1960 to January 2026 is 65 years and 7 months: 65*12+7 = 787. Thirty days after 5
  // January is 4 February.
  EXPECT_EQ(s, (Lines{"Date of birth:        6/15/60", "Spouse's birth date:  3/2/62",
                      "As of:                 1/ 5/26", "", "30 days later:         2/ 4/26",
                      "18 months later:       7/ 5/27", "Six months before:     7/ 5/25",
                      "Age in months:        787.00", "In the year:          2026", "",
                      "Life expectancy:       7/ 4/43", "The later of the two:  9/15/50"}));
}

// 200,000 over 30 years from 5 January 2026 on the 365 basis; the mortgage with 2 points;
// 200,000 growing six months at 6 % and six at 8 % continuous: 200,000 e^0.07.
TEST_F(SampleScriptsTest, Rates) {
  con_.Answer("200000\r6\r30\r  ");
  // A copy taken before the run, since the script changes the settings in force and the check at
  // the end needs the old basis.
  const SettingsRecord before = SettingsInForce();
  const ScriptRunOutcome out = RunShipped("RATES");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  EXPECT_EQ(reporter_.messages, Lines{"Any key to return to script..."});
  Lines s = Screen();
  s.resize(15);
  // Five rates from 6 to 8 in steps of a half. Each payment is below 2,000, which is 1 % of the
  // amount. From 6 to 10 there are 8 half points.
  EXPECT_EQ(s, (Lines{"Amount borrowed: 200000", "Lowest rate %:   6", "Years:           30", "",
                      "6 %   1,199.10  under 1 % a month", "6.5000 %   1,264.14  under 1 % a month",
                      "7 %   1,330.60  under 1 % a month", "7.5000 %   1,398.43  under 1 % a month",
                      "8 %   1,467.53  under 1 % a month", "", "Mortgage APR with 2 points: 6.1895",
                      "Half points to 10 %:        8", "Worth in a year:            214,501.64", "",
                      "Any key to end."}));
  EXPECT_EQ(SettingsInForce().basis, before.basis);  // RESTORE_SETTINGS
  EXPECT_FALSE(VariantOn(kPVL));
}

// 10,000 at 5 % continuous for ten years: 10,000 e^0.5; a framed window in the script's
// colours, and the trace of the steps between TRON and TROFF.
TEST_F(SampleScriptsTest, SavingsInAFramedWindowWithItsTrace) {
  con_.Answer("10000\r5\r ");
  const ScriptRunOutcome out = RunShipped("SAVINGS");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  const Lines s = Screen();
  // The frame starts at column 10, index 9. The bytes 0xB3 and 0xDA are the upright line and the
  // upper left corner of the PC character set, one byte to a cell, so indexes and columns stay in
  // step.
  EXPECT_EQ(s[4].substr(9), "\xB3                         SAVINGS                           \xB3");
  EXPECT_EQ(s[9].substr(12), "In ten years:      16,487.21                             \xB3");
  EXPECT_EQ(s[11].substr(12), "On  1/ 5/36                                              \xB3");
  // Where char is signed the byte is negative and would not equal 0xDA without the cast. Get
  // counts from 1, so Get(4, 10) below is this same cell.
  EXPECT_EQ(static_cast<uint8_t>(s[3][9]), 0xDA);
  EXPECT_EQ(con_.Buffer().Get(4, 10).attr, 31);  // CLS made the first text colour current
  EXPECT_EQ(con_.Buffer().Get(5, 38).attr, 14);  // SAVINGS in the second text colour
  EXPECT_EQ(con_.Buffer().Get(10, 32).attr, 30);  // the result in the output colour
  const std::string trace = FileText("KVXTRACE.LOG");
  // Searching backwards from position 0 can match only at the very start, so no step before TRON
  // may have been traced.
  EXPECT_EQ(trace.rfind("  4: TRON\r\n", 0), 0u);
  // Each line is looked for by itself, so the steps between them may change freely, but these step
  // numbers move if lines are added to the script.
  for (const char* line : {" 21: READ_NUMBER DEPOSIT type=1 (currency). -> \"10000\" = 10000.00\r\n",
                           " 25: KV_CLEAR  INV\r\n", " 30: BLANK 18  1 92\r\n",
                           " 33: CALC INV\r\n", " 34: GET_NUMBER TAKE fr col 92 row 1 -> 16487.21\r\n",
                           " 37: Not a KVX command Output TAKE = 16,487.21\r\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line;
  EXPECT_EQ(trace.find(" 44:"), std::string::npos);  // nothing after TROFF
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// Keeps the screen as it stood when each message was shown.
class ScreenAtMessage : public RecordingReporter {
 public:
  // The base class records the text first, so messages and screens grow together and share their
  // index. Only row 1 is kept, enough to tell which screen was up. It has to be caught at this
  // moment, because the script's own screen is back once the run ends.
  void Message(std::string_view text) override {
    RecordingReporter::Message(text);
    screens.push_back(TheConsole().Buffer().RowText(1));
  }
  std::vector<std::string> screens;
};

class ScriptRunEdgesTest : public ScriptRunnerTest {};

TEST_F(ScriptRunEdgesTest, EscWaitingAtAJumpBackEndsALoopThatNeverEnds) {
  Script("LOOP", "; loop\nX = 0\nWHILE X < 3\nEND\nWRITE \"after\"\n");
  // Esc, character 27 with scan code 1, waits in the queue before the run. X never changes, so
  // only a look at the keyboard on the jump back to WHILE can end this loop. Without it the test
  // would hang.
  con_.PushKey(27, 1);
  const ScriptRunOutcome out = RunOwn("LOOP");
  EXPECT_TRUE(out.Succeeded());
  // Esc ends the whole script, not just the loop, so the WRITE after END does not run.
  EXPECT_EQ(con_.Buffer().RowText(1, 1, 5), "     ");
  // The same with a plain GOTO to an earlier label, so the check is not tied to WHILE.
  Script("GOTO", "; loop\nCLS\nLABEL 1\nGOTO 1\n");
  con_.PushKey(27, 1);
  EXPECT_TRUE(RunOwn("GOTO").Succeeded());
}

TEST_F(ScriptRunEdgesTest, ALoopWithoutItsEndGoesToTheLastStep) {
  // The loop has no pass to make, as 5 is past 1, and there is no END to jump to. The body must
  // still be skipped and the run must end without an error.
  Script("NOEND", "; t\nFOR I = 5 TO 1\nWRITE \"body\"\n");
  EXPECT_TRUE(RunOwn("NOEND").Succeeded());
  EXPECT_EQ(con_.Buffer().RowText(1, 1, 4), "    ");
}

TEST_F(ScriptRunEdgesTest, KvScreenShowsTheWorksheetItCalculated) {
  // Declared before the scoped reporter, so it is destroyed after it and is still there for as
  // long as it can be called.
  ScreenAtMessage reporter;
  ScopedReporter scoped(&reporter);
  Script("SHOW", "; t\nCLS\nA = 10000\nR = 12\nN = 12\nKV_CLEAR A\nPUT_NUMBER A 50 1\nPUT_NUMBER R 52 1\n"
                 "PUT_NUMBER N 54 1\nKV_SCREEN A\nWRITE \"back\"\n");
  ASSERT_TRUE(RunOwn("SHOW").Succeeded());
  // Exactly one message, which also makes sure that screens[0] below exists.
  ASSERT_EQ(reporter.messages, Lines{"Any key to return to script..."});
  EXPECT_NE(reporter.screens[0].find("AMORTIZATION SCREEN"), std::string::npos) << reporter.screens[0];
  EXPECT_EQ(con_.Buffer().RowText(1, 1, 4), "back");  // the script's screen came back
}

TEST_F(ScriptRunEdgesTest, CellsOfAScreenTheScriptNeverNamedStayAndAskToBeSaved) {
  // Column 82 belongs to a worksheet that no KV_ command here has named. Unlike the worksheet
  // cleared with KV_CLEAR, which comes back as it was, this one keeps the 2,500 after the run and
  // counts as unsaved work.
  Script("KEEP", "; t\nX = 2500\nPUT_NUMBER X 82 1\n");
  ASSERT_TRUE(RunOwn("KEEP").Succeeded());
  EXPECT_EQ(ReadNumber(16, 1, 82).value, 2500);
  EXPECT_TRUE(ScreenUnsaved(kINV));
}

}  // namespace
}  // namespace kvx
