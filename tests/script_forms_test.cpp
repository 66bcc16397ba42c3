// Fill-in forms run headless on the real screens: the shipped form scripts with typed
// keys, and a table of small forms for the keys and the checks of the inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_runner.h"
#include "windows/key_codes.h"
#include "worksheet/cell_store.h"

namespace kvx {
namespace {

using Lines = std::vector<std::string>;

class ScriptFormsTest : public ScriptRunnerTest {
 protected:
  std::string Cells(int row, int first, int last) const { return con_.Buffer().RowText(row, first, last); }
  // The screen at the last wait before the form was left.
  std::vector<std::string> LastShot() const { return con_.shots.empty() ? std::vector<std::string>{} : con_.shots.back(); }
  // Both columns count from 1 and last is included, so (6, 13, 24) takes the 12 characters from
  // index 12 of element 5. With no shot taken the result is empty, and a comparison then fails
  // instead of reading past the end of the list.
  std::string ShotCells(int row, int first, int last) const {
    const std::vector<std::string> s = LastShot();
    return s.empty() ? std::string() : s[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(first - 1),
                                                                              static_cast<size_t>(last - first + 1));
  }
};

// 243,400 at 5.25 % from 5 January 2026: 348, 360 and 240 monthly payments, one row each.
TEST_F(ScriptFormsTest, LoanPaymentsForSeveralTerms) {
  // All keys are queued before the run, since RunShipped returns only when the form has been left.
  // Down from the term field lands in the term field of the next row, so 360 and 240 need no Tabs.
  con_.Answer("243400\t5.25\t348");
  con_.AnswerKey(kKeyDown);
  con_.Answer("360");
  con_.AnswerKey(kKeyDown);
  // The C is taken as the command to calculate and not as text of the field: row 8 still shows a
  // plain 240. One C works out all three rows.
  con_.Answer("240C");
  con_.AnswerKey(FunctionKey(10));
  const ScriptRunOutcome out = RunShipped("FORMLOAN");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  // The streamed front() is evaluated only when the check fails, and then there is a message to
  // show.
  EXPECT_TRUE(reporter_.messages.empty()) << reporter_.messages.front();
  const std::vector<std::string> s = LastShot();
  ASSERT_FALSE(s.empty());
  // The list counts from 0, so s[24] is screen row 25 and s[0] is row 1. The comparison takes in
  // the blanks that fill the row.
  EXPECT_EQ(s[24], " Fill in the blanks.  Press letter <C> to calculate.  <F10> when done.          ");
  EXPECT_EQ(s[0].substr(0, 32), " LOAN PAYMENTS FOR SEVERAL TERMS");
  EXPECT_EQ(s[1].substr(0, 30), " Amount borrowed: 243400      ");
  EXPECT_EQ(ShotCells(6, 13, 24), "    1,363.29");
  EXPECT_EQ(ShotCells(7, 13, 24), "    1,344.06");
  EXPECT_EQ(ShotCells(8, 13, 24), "    1,640.14");
  // No term was typed on row 9, so its payment stays blank instead of showing a zero.
  EXPECT_EQ(ShotCells(9, 13, 24), "            ");
  EXPECT_EQ(ShotCells(6, 2, 4), "348");
  EXPECT_EQ(ShotCells(7, 2, 4), "360");
  EXPECT_EQ(ShotCells(8, 2, 4), "240");
  EXPECT_EQ(LineCount(8), 0);  // the amortization worksheet is empty again, as it was
  EXPECT_FALSE(Exists("B4SCRPT.AMZ"));
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// A form of the test's own: the field lines, the painting and the calculation given.
std::string FormScript(const std::string& fields, const std::string& painting, const std::string& calc,
                       const std::string& before = "") {
  return "; form\n" + before + "FULL_SCREEN_EDIT\nVAR_LIST\n" + fields + "END\nPAINTING\n" + painting +
         "END\nCALC_SPEC\n" + calc + "END\nEND\n";
}

// Runs forms made up by the tests, several in one test where needed, so nothing typed, shown or
// reported in one run may reach the next.
class FormRulesTest : public ScriptFormsTest {
 protected:
  // One step of typing: the text if there is any, otherwise the single key. A special key is
  // therefore written with an empty text.
  struct Key {
    std::string text;
    KeyCode key{};
  };
  // Resets what an earlier run left behind. Insert mode matters most: two cases in a row press
  // Ins, and the second expects to start with insert off, just as the first did. F10 is added
  // after the given keys, so callers leave it out.
  ScriptRunOutcome Go(const std::string& script, const std::vector<Key>& keys) {
    Script("F", script);
    con_.answers.clear();
    con_.ClearShots();
    con_.SetInsertState(false);
    reporter_.messages.clear();
    for (const Key& k : keys) {
      if (!k.text.empty()) con_.Answer(k.text);
      else con_.AnswerKey(k.key);
    }
    con_.AnswerKey(FunctionKey(10));
    return RunOwn("F");
  }
};

// Row 1 is read from the shot at the wait for F10, after C was handled. A refused value must still
// stand in its field there, with the output left blank.
TEST_F(FormRulesTest, InputsAreCheckedAndTheFormStaysOpen) {
  // The input is 12 wide and takes 0 to 1,000,000. The marks in the painting give the places: [3]
  // starts at column 2 and [4] at column 16, where the 12 columns of the output end at 27, with
  // the result set to the right.
  const std::string amount = FormScript("3 AMOUNT = CURRENCY INPUT 12 0 1000000\n4 TWICE = CURRENCY OUTPUT 12\n",
                                        " [3]           [4]\n", "TWICE = AMOUNT*2\n");
  struct Case {
    const char* name;
    std::string script;
    std::vector<Key> keys;
    Lines messages;
    std::string row1;  // columns 1..30 at the end
  };
  // In the full field of 3 the cursor rests on the last digit, so two Lefts reach the 1 and 123
  // becomes 923. In the Tab case 3 replaces the 1 in A and 4 the 2 in B: 3*10+4 = 34. In the last
  // case 1234 loses its 1 to Del and its 4 to Backspace, and the 9 makes 239.
  const std::vector<Case> cases = {
      {"a value out of range", amount, {{"2000000C"}}, {"Input value out of bounds: 2000000"},
       " 2000000                      "},
      {"a blank input is 0", amount, {{"C"}}, {}, "                       0.00   "},
      {"a value in range", amount, {{"1,250.5C"}}, {}, " 1,250.5           2,501.00   "},
      {"not a number", amount, {{"-.-C"}}, {"Bad numerical input."}, " -.-                          "},
      {"today is the lowest date",
       FormScript("1 D = DATE INPUT 8 T\n2 E = DATE OUTPUT 8\n", " [1]      [2]\n", "E = D+1\n"),
       {{"1/5/26C"}}, {}, " 1/5/26    1/ 6/26            "},
      {"a date before today",
       FormScript("1 D = DATE INPUT 8 T\n2 E = DATE OUTPUT 8\n", " [1]      [2]\n", "E = D+1\n"),
       {{"1/4/26C"}}, {"Date out of bounds: 1/4/26"}, " 1/4/26                       "},
      {"not a date", FormScript("1 D = DATE INPUT 8\n", " [1]\n", ""), {{"13/1/26C"}}, {"Bad date input."},
       " 13/1/26                      "},
      {"a full field in insert mode is typed over",
       FormScript("1 N = INT INPUT 3\n2 M = INT OUTPUT 4\n", " [1]  [2]\n", "M = N+1\n"),
       {{"123"}, {"", kKeyLeft}, {"", kKeyLeft}, {"", KeyCode{0, scan::kIns}}, {"9C"}}, {}, " 923   924                    "},
      {"insert moves the rest right",
       FormScript("1 N = INT INPUT 4\n2 M = INT OUTPUT 5\n", " [1]   [2]\n", "M = N+1\n"),
       {{"13"}, {"", kKeyLeft}, {"", KeyCode{0, scan::kIns}}, {"2C"}}, {}, " 123     124                  "},
      {"Tab wraps to the first input and Shift-Tab back to the last",
       FormScript("1 A = INT INPUT 2\n2 B = INT INPUT 2\n3 S = INT OUTPUT 3\n", " [1] [2] [3]\n", "S = A*10+B\n"),
       {{"1\t2\t3"}, {"", KeyCode{0, scan::kTab}}, {"4C"}}, {}, " 3   4    34                  "},
      {"Home, End, Del and Backspace",
       FormScript("1 A = INT INPUT 5\n2 S = INT OUTPUT 5\n", " [1]    [2]\n", "S = A\n"),
       {{"1234"}, {"", KeyCode{0, scan::kHome}}, {"", KeyCode{0, scan::kDel}}, {"", KeyCode{0, scan::kEnd}},
        {"", kKeyBackspace}, {"9C"}}, {}, " 239      239                 "},
  };
  for (const Case& c : cases) {
    const ScriptRunOutcome out = Go(c.script, c.keys);
    // A bad input is told to the user as a message. It is no script error, so the log stays empty
    // even in the cases that are refused.
    EXPECT_TRUE(out.log.empty()) << c.name << ": " << (out.log.empty() ? "" : out.log.front());
    Lines messages;
    // Messages that begin with Insufficient or Error are left out, so the table lists only what
    // the input checks say.
    for (const std::string& m : reporter_.messages)
      if (m.rfind("Insufficient", 0) != 0 && m.rfind("Error", 0) != 0) messages.push_back(m);
    EXPECT_EQ(messages, c.messages) << c.name;
    EXPECT_EQ(ShotCells(1, 1, 30), c.row1) << c.name;
  }
}

// REPEAT_LINE 10 5: the line shows on rows 10 to 14; Down moves both of its fields a row
// down; C calculates every row from the same values.
TEST_F(FormRulesTest, RepeatedLinesAreCalculatedRowByRow) {
  // Nine line ends after the top line put [1] and [2] on row 10, the row that REPEAT_LINE names. K
  // is painted outside the repeated line and so has one value for all five rows.
  const std::string script = FormScript("1 N = INT INPUT 3\n2 SQ = INT OUTPUT 5\n3 K = INT INPUT 2\n",
                                        "top [3]\n\n\n\n\n\n\n\n\n [1]  [2]\n",
                                        "COUNT = COUNT+1\nSQ = N*N+K*COUNT\n", "REPEAT_LINE 10 5\n");
  // The cursor starts in K, painted first though listed last, so the 2 goes there and the Tab
  // leads to N on row 10.
  const ScriptRunOutcome out = Go(script, {{"2\t"}, {"3"}, {"", kKeyDown}, {"4"}, {"", kKeyDown}, {"5C"}});
  ASSERT_TRUE(out.log.empty()) << out.log.front();
  const Lines n = {ShotCells(10, 2, 4), ShotCells(11, 2, 4), ShotCells(12, 2, 4), ShotCells(13, 2, 4),
                   ShotCells(14, 2, 4)};
  EXPECT_EQ(n, (Lines{"3  ", "4  ", "5  ", "   ", "   "}));
  // N*N + K*COUNT, with K = 2 and COUNT going on from row to row; blank rows count as 0.
  const Lines sq = {ShotCells(10, 7, 11), ShotCells(11, 7, 11), ShotCells(12, 7, 11), ShotCells(13, 7, 11),
                    ShotCells(14, 7, 11), ShotCells(15, 7, 11)};
  // COUNT has no field and is 1 on the first row: 3*3+2*1 = 11, 4*4+2*2 = 20, 5*5+2*3 = 31, then
  // 0+2*4 = 8 and 0+2*5 = 10. Row 15 lies past the repeated lines and stays blank.
  EXPECT_EQ(sq, (Lines{"   11", "   20", "   31", "    8", "   10", "     "}));
}

TEST_F(ScriptFormsTest, PresentValueFormWithItsStartingRateAndACalculationThatFails) {
  // 100 a month for ten years from 5 February 2026 at 5 %; then at no interest (120 times
  // 100); then for ever at no interest, which has no finite worth.
  con_.Answer("2/5/26\t\t100\t10C");
  // The second Tab above passed over the rate and kept its 5. Two Ups lead from the years back to
  // the rate, where Del leaves a blank that counts as 0.
  con_.AnswerKey(kKeyUp);
  con_.AnswerKey(kKeyUp);
  con_.AnswerKey(KeyCode{0, scan::kDel});
  con_.Answer("C");
  // Two Downs return to the years, and two Dels take away both digits of the 10.
  con_.AnswerKey(kKeyDown);
  con_.AnswerKey(kKeyDown);
  con_.AnswerKey(KeyCode{0, scan::kDel});
  con_.AnswerKey(KeyCode{0, scan::kDel});
  con_.Answer("C");
  con_.AnswerKey(kKeyEsc);
  const ScriptRunOutcome out = RunShipped("PVFORM");
  ASSERT_TRUE(out.Succeeded()) << (out.log.empty() ? "" : out.log.front());
  // Each calculation's worth, as the screen showed it at the next key.
  Lines worth;
  // There is a shot for each wait, many of them with the same worth, so equal neighbours are
  // merged and only the changes remain. Element 7 is screen row 8.
  for (const auto& shot : con_.shots) {
    const std::string w = shot[7].substr(0, 31);
    if (worth.empty() || worth.back() != w) worth.push_back(w);
  }
  // 9 characters and 22 blanks make the 31 columns cut out above. The failed calculation must
  // blank the worth again, not leave the 12,000.00 standing.
  const std::string blank = " Worth on" + std::string(22, ' ');
  EXPECT_EQ(worth, (Lines{blank, " Worth on  1/ 5/26     9,423.60", " Worth on  1/ 5/26    12,000.00", blank}));
  EXPECT_EQ(con_.shots.front()[3].substr(0, 20), " Yearly rate %:  5  ");  // SPECIAL's starting rate
  ASSERT_EQ(reporter_.messages.size(), 2u);
  EXPECT_EQ(reporter_.messages.back(), "Calculation failed.");
}

TEST_F(FormRulesTest, AFormWithoutPaintingIsLoggedAndOneWithoutFieldsStillCalculates) {
  Script("F", "; f\nFULL_SCREEN_EDIT\nVAR_LIST\n1 A = INT INPUT 2\nEND\nEND\nWRITE \"after\"\n");
  EXPECT_EQ(RunOwn("F").log, Lines{"No PAINTING in FULL_SCREEN_EDITOR, line 2."});
  const ScriptRunOutcome out = Go(FormScript("", " nothing to fill\n", "X = 7\n") + "WRITE X\n", {{"1C"}});
  EXPECT_TRUE(out.Succeeded());
  EXPECT_EQ(con_.Buffer().RowText(1, 1, 1), "7");
  const ScriptRunOutcome bad = Go(FormScript("1 A = INT INPUT 2\n", " [1] [7] [1]\n", ""), {});
  EXPECT_EQ(bad.log, Lines{"Bad variable number in SCREEN PAINTING: 7"});
}

}  // namespace
}  // namespace kvx
