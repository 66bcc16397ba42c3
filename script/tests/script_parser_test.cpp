// The script parser: tables of script texts and the log each gives, and the steps the
// interpreter relies on (codes, links, operands).
#include "script/script_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fincore/recording_reporter.h"
#include "script/expression.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

using Lines = std::vector<std::string>;

// Keeps what a parse leaves behind, so that a test can look at it after the parser's own log is
// gone. Var gives nullptr for an unknown name, because Find returns 0 and At has no variable for
// that number.
struct Parsed {
  std::unique_ptr<ScriptProgram> program = std::make_unique<ScriptProgram>();
  Lines log;
  const ScriptStep& Step(int n) const { return program->Step(n); }
  const ScriptVar* Var(std::string_view name) const { return program->vars.At(program->vars.Find(name)); }
};

// Stands in for the real worksheet store: it notes each request, repeats included, and touches no
// worksheet. With fail set it answers as a store that could not save.
class CountingAside : public ScriptParseHooks {
 public:
  bool PutAside(ScreenKind screen) override {
    asked.push_back(screen);
    return !fail;
  }
  std::vector<ScreenKind> asked;
  bool fail = false;
};

// Parses without running a step. With the default null hooks no worksheet is put aside, so tests
// that don't care about worksheets can leave them out.
Parsed Parse(const std::string& text, ScriptParseHooks* hooks = nullptr) {
  Parsed p;
  ScriptLog log;
  ParseScriptText(text, *p.program, log, hooks);
  p.log = log.Lines();
  return p;
}

class ScriptParserTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsInForce(); }
  // Must be declared before scoped_, which holds its address: members are destroyed in reverse
  // order, so the scope ends while the reporter still exists.
  RecordingReporter reporter_;
  ScopedReporter scoped_{&reporter_};
};

// One faulty (or tricky) text per row, with everything it logs.
TEST_F(ScriptParserTest, LogOfEachText) {
  struct Case {
    // Shown only when the row fails, to tell which one it was.
    const char* name;
    std::string text;
    Lines log;
  };
  const std::vector<Case> cases = {
      {"comment after an assignment", "X = 5 ; comment\n", {}},
      {"full screen by its 12 characters", "FULL_SCREEN_EDIT\nEND\nFULL_SCREEN_\nEND\n", {}},
      {"FULL_SCREEN is no command", "FULL_SCREEN\n", {"Unknown command in KVX file: \"FULL_SCREEN\"."}},
      {"unknown word", "; title\n\nHELLO there\n", {"Unknown command in KVX file: \"HELLO\"."}},
      {"RANDOM as a name", "RANDOM = 4\n",
       {"\"RANDOM\" is a reserved word.  Don't use it for a variable name, line 1"}},
      {"unmatched END and ELSE", "; t\nEND\nELSE\n",
       {"Unmatched \"END\" statement in KVX file, line 2.", "Unmatched \"ELSE\" statement in KVX file, line 3."}},
      // A refused opener leaves its END without a match.
      {"bad condition", "IF A\nEND\n",
       {"Bad conditional statement in KVX: \"IF A\".", "Unmatched \"END\" statement in KVX file, line 2."}},
      {"FOR with an unknown end", "FOR I = 1 TO N\nEND\n",
       {"Bad \"FOR\" statement in KVX: \"FOR I = 1 TO N\".", "Unmatched \"END\" statement in KVX file, line 2."}},
      {"FOR with N known", "N = 3\nFOR I = 1 TO N\nEND\n", {}},
      {"FOR without TO", "FOR I = 1\n", {"Bad \"FOR\" statement in KVX: \"FOR I = 1\"."}},
      {"FOR quotes 40 characters", "for longname = 1 to unknownvalue step something\n",
       {"Bad \"FOR\" statement in KVX: \"FOR LONGNAME = 1 TO UNKNOWNVALUE STEP SO\"."}},
      {"unbalanced assignment", "X = (1+2))\nY = ((3)\n", {"Syntax error in line 1", "Syntax error in line 2"}},
      {"label out of range", "LABEL 0\nGOTO 300\n",
       {"LABEL must be a number between 1 and 255, line 1", "LABEL must be a number between 1 and 255, line 2"}},
      {"GOTO without its LABEL", "\n\nGOTO 7\nLABEL 8\n",
       {"GOTO or ESCAPE_TO in line 3 has no corresponding LABEL line."}},
      {"GOTO forward", "GOTO 7\nLABEL 7\n", {}},
      {"unknown screen", "CALC Q\n", {"Unknown screen type in KVX file, \"Q\"."}},
      {"window out of range", "WINDOW 1 1 81 25\nWINDOW 10 5 5 20\nWINDOW 1 1 80 25\n",
       {"Range error in WINDOW command", "Range error in WINDOW command"}},
      {"CURSOR_TO without comma", "CURSOR_TO 5\n", {"CURSOR_TO command should be followed by X <comma> Y."}},
      {"CURSOR_TO out of range", "CURSOR_TO 81, 2\nCURSOR_TO 2, 26\nCURSOR_TO X, 2\n",
       {"Ranger error, CURSOR_TO command in KVX file.", "Ranger error, CURSOR_TO command in KVX file."}},
      {"CENTER of a variable", "CENTER X\n", {"CENTER command can only be used with strings, line 1."}},
      {"WRITE of no variable", "WRITE 9X\n", {"WRITE is being used with an uninitialized variable, line 1."}},
      {"empty colours", "TEXT_COLORS\nCOLOR 0 7\nMESSAGE_COLORS .7\n",
       {"Empty \"COLORS\" command in KVX file.", "Empty command: \"COLOR\" in KVX file.",
        "Empty \"COLORS\" command in KVX file."}},
      {"the 256th line", std::string(255, '\n') + "WRITE \"x\"\nWRITE \"y\"\n", {"Program exceeds 255 lines."}},
      {"nested forms", "FULL_SCREEN_EDIT\nFULL_SCREEN_EDIT\nEND\nEND\n",
       {"Nested FULL_SCREEN_EDIT commands not allowed, line 2."}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text).log, c.log) << c.name;
}

TEST_F(ScriptParserTest, FormMessages) {
  struct Case {
    const char* name;
    std::string text;
    Lines log;
  };
  const std::string open = "FULL_SCREEN_EDIT\nVAR_LIST\n";
  // The first END closes the field list and the second the form.
  const std::string close = "END\nEND\n";
  const std::vector<Case> cases = {
      {"outside a form", "VAR_LIST\nEND\nPAINTING\nEND\nCALC_SPEC\nEND\nSPECIAL\nEND\n",
       {"Variable List must be within a Full Screen Edit statement, line 1.",
        "Unmatched \"END\" statement in KVX file, line 2.",
        "Painting must be within a Full Screen Edit statement, line 3.",
        "Unmatched \"END\" statement in KVX file, line 4.",
        "Calc Spec must be within a Full Screen Edit statement, line 5.",
        "Unmatched \"END\" statement in KVX file, line 6.",
        "SPECIAL command must be within a Full Screen Edit statement, line 7.",
        "Unmatched \"END\" statement in KVX file, line 8."}},
      {"a good field list", open + "1 AMOUNT = CURRENCY INPUT 12 0 1000000\n2 D = DATE INP 8 T\n" + close, {}},
      {"field number", open + "0 A = REAL INPUT 5\n" + close, {"Bad variable number in VAR_LIST, line 3."}},
      {"field number 129", open + "129 A = REAL INPUT 5\n" + close, {"Bad variable number in VAR_LIST, line 3."}},
      {"reserved word", open + "1 WRITE = REAL INPUT 5\n" + close,
       {"Variable name \"WRITE\" is a reserved word, line 3."}},
      {"no = after the name", open + "1 A REAL INPUT 5\n" + close,
       {"Unknown command in KVX file: \"A\".", "Variable name \"\" is a reserved word, line 3."}},
      {"type", open + "1 A = WORDS INPUT 5\n" + close, {"Unknown variable type = \"WORDS\", line 3."}},
      {"direction", open + "1 A = REAL SIDEWAYS 5\n" + close,
       {"Variable status \"SIDEWAYS\" should be \"INPUT\" or \"OUTPUT\", line 3."}},
      {"width", open + "1 A = REAL INPUT 41\n" + close, {"Variable width \"41\" out of range, line 3."}},
      {"decimals", open + "1 A = REAL INPUT 12.10\n" + close, {"# of decimals \"10\" out of range, line 3."}},
      {"list without END", "FULL_SCREEN_EDIT\nVAR_LIST\n1 A = REAL INPUT 5\n",
       {"Unexpected end of KVX file while reading variable list for full screen editor."}},
      {"painting without END", "FULL_SCREEN_EDIT\nPAINTING\n [1]\n",
       {"Unexected end of KVX file in screen painting."}},
      {"repeat line", "REPEAT_LINE 0 5\nREPEAT_LINE 5 1\nREPEAT_LINE 20 10\nREPEAT_LINE 10 5\n",
       {"Screen line to be repeated must be between 1 and 23, line 1.",
        "Repetitions must fit on the screen: 1 < n < 23, line 2.",
        "Repetitions must fit on the screen: 1 < n < 23, line 3."}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.text).log, c.log) << c.name;
}

TEST_F(ScriptParserTest, StatementsBecomeTheirSteps) {
  // The number after each text line is both its line in the script and its step number, as used in
  // the checks below. The title comment takes step 1 as well, which is why 25 lines make 25 steps;
  // a line added in the middle shifts all numbers after it.
  const Parsed p = Parse(
      "; title\n"                       // 1
      "x = 1\n"                         // 2
      "X=2 ; same variable\n"           // 3
      "WRITE \"a;b\" ; note\n"          // 4
      "IF NOT A<B\n"                    // 5
      "ELSE\n"                          // 6
      "END\n"                           // 7
      "IF (A<B)\n"                      // 8
      "END\n"                           // 9
      "IF (A+1)*2>B\n"                  // 10
      "END\n"                           // 11
      "FOR I = 1 TO 10 STEP 2\n"        // 12
      "WHILE NOT YN\n"                  // 13
      "END\n"                           // 14
      "END\n"                           // 15
      "GOTO 7\n"                        // 16
      "LABEL 7\n"                       // 17
      "CALC A X A\n"                    // 18
      "CALC M A\n"                      // 19
      "CALC P A X\n"                    // 20
      "WRITE X\n"                       // 21
      "COLOR 7 14 30\n"                 // 22
      "TEXT_COLORS 7. 15 . 2 10 .112\n" // 23
      "PUT_NUMBER RATE 52 1\n"          // 24
      "CURSOR_TO 2 + 3, Y\n");          // 25
  // Stops here on a parse error, since the steps checked below might then not exist. front() is
  // evaluated only when the check fails, so the empty log does no harm.
  ASSERT_TRUE(p.log.empty()) << p.log.front();
  EXPECT_EQ(p.program->stepCount, 25);
  // An assignment's code is its variable's number, so "x" and "X" must give the same one.
  EXPECT_EQ(p.Step(2).code, p.Step(3).code);
  // The parser itself stores the assigned value: X already holds 2, the later of the two, though
  // no step has run. The check of a FOR line's end value depends on this.
  EXPECT_EQ(p.Var("X")->real, 2);
  EXPECT_EQ(p.Step(4).text, "a;b");
  // NOT is folded into the comparison: not less than becomes at least.
  EXPECT_EQ(p.Step(5).condition.op, Comparison::kAtLeast);
  EXPECT_EQ(p.Step(5).condition.endLine, 7);
  EXPECT_EQ(p.Step(6).link, 5);
  EXPECT_EQ(p.Step(7).link, 5);
  EXPECT_EQ(p.Step(7).opener, kIf);
  // The brackets around the whole condition are gone from both operands.
  EXPECT_EQ(p.Step(8).condition.left, "A");
  EXPECT_EQ(p.Step(8).condition.right, "B");
  EXPECT_EQ(p.Step(10).condition.left, "A+1)*2");
  EXPECT_EQ(p.Step(12).loop.stepText, "2");
  EXPECT_EQ(p.Step(12).loop.endText, "10");
  EXPECT_EQ(p.Step(12).loop.endLine, 15);
  EXPECT_EQ(p.Step(13).code, kWhileYesNo);
  // small[0] is 1 for this yes/no loop written with NOT.
  EXPECT_EQ(p.Step(13).small[0], 1);
  EXPECT_EQ(p.Step(13).link, 14);
  EXPECT_EQ(p.Step(16).link, 17);
  // The three values are the screen, 1 for an X and 16 for an A after it. "CALC A X A" has both,
  // "CALC M A" just the second.
  EXPECT_EQ((std::vector<int>{p.Step(18).small[0], p.Step(18).small[1], p.Step(18).small[2]}),
            (std::vector<int>{kAMZ, 1, 16}));
  EXPECT_EQ((std::vector<int>{p.Step(19).small[0], p.Step(19).small[1], p.Step(19).small[2]}),
            (std::vector<int>{kMTG, 0, 16}));
  EXPECT_EQ((std::vector<int>{p.Step(20).small[0], p.Step(20).small[1], p.Step(20).small[2]}),
            (std::vector<int>{kPVL, 0, 0}));  // X only as the second word for PVL
  EXPECT_EQ(p.Step(21).code, kWriteVariable);
  EXPECT_EQ(p.Step(22).colours[0].Resolve(DisplayKind::kMonoAdapter), 7);
  // Three values were given, so a colour display takes the last.
  EXPECT_EQ(p.Step(22).colours[0].Resolve(DisplayKind::kColour), 30);
  // Dots part the groups and blanks around them don't matter: 7, 15, 2 with 10, and 112 make four.
  EXPECT_EQ(p.Step(23).colourCount, 4);
  EXPECT_EQ(p.Step(23).colours[2].Resolve(DisplayKind::kColourAsMono), 2);
  // The third group has two values, so a colour display takes 10 and the others take 2.
  EXPECT_EQ(p.Step(23).colours[2].Resolve(DisplayKind::kColour), 10);
  EXPECT_EQ(p.Step(24).cell.column, "52");
  EXPECT_EQ(p.Step(24).cell.row, "1");
  // The blanks must be taken out here, because the evaluator would treat the one after the plus
  // sign as the start of an operand that names nothing.
  EXPECT_EQ(p.Step(25).cell.column, "2+3");
  EXPECT_EQ(p.Step(25).cell.row, "Y");
}

TEST_F(ScriptParserTest, EachNamedWorksheetIsPutAsideOnce) {
  CountingAside aside;
  const Parsed p = Parse("CALC A\nKV_CLEAR A\nCALC A X\nCALC M\nCALC Z\n", &aside);
  // The parser asks at each mention, by KV_CLEAR as well as CALC, so A appears three times; it is
  // WorksheetAside that ignores the repeats. The unknown screen Z leads to no request.
  EXPECT_EQ(aside.asked, (std::vector<ScreenKind>{kAMZ, kAMZ, kAMZ, kMTG}));
  CountingAside failing;
  failing.fail = true;
  Parse("CALC A\nCALC M\n", &failing);
  EXPECT_EQ(failing.asked, std::vector<ScreenKind>{kAMZ});  // nothing more after a failure
}

// Surplus text is a warning, not an error. It goes to the reporter and leaves the log empty, and
// since RunScript executes a script whose log has no errors, such a script still runs. The quoted
// text is cut at 40 characters, and the bare second command gives no message.
TEST_F(ScriptParserTest, DataAfterQueryScreenIsShownNotLogged) {
  const Parsed p = Parse("QUERY_SCREEN   and then some words that run on past the forty characters\nQUERY_SCREEN\n");
  EXPECT_TRUE(p.log.empty());
  EXPECT_EQ(reporter_.messages,
            Lines{"Data after KVX command ignored: \"and then some words that run on past the\"."});
}

TEST_F(ScriptParserTest, FormSectionsAreLinked) {
  const Parsed p = Parse(
      "REPEAT_LINE 6 4\n"                              // 1
      "FULL_SCREEN_EDIT\n"                             // 2
      "VAR_LIST\n"                                     // 3
      "1 AMOUNT = CURRENCY INPUT 12 1 99999999\n"      // 4
      "2 RATE = PCT INPUT 7.3 0 40 N OPTIONAL\n"       // 5
      "4 PMT = CURRENCY OUTPUT 12\n"                   // 6
      "END\n"                                          // 7
      "PAINTING\n"                                     // 8
      " Amount [1]  ; kept raw\n"                      // 9
      "END\n"                                          // 10
      "CALC_SPEC\n"                                    // 11
      "IF AMOUNT > 0\n"                                // 12
      "END\n"                                          // 13
      "END\n"                                          // 14
      "END\n");                                        // 15
  ASSERT_TRUE(p.log.empty()) << p.log.front();
  // Needed before forms[0] is read below; with no form there would be no element to refer to.
  ASSERT_EQ(p.program->forms.size(), 1u);
  const FormRecord& f = p.program->forms[0];
  // Section lines are script line numbers, and 0 marks a section that is absent, here SPECIAL. The
  // count is 3 although the highest field number is 4, because number 3 is not used.
  EXPECT_EQ((std::vector<int>{f.paintingLine, f.calcSpecLine, f.specialLine, f.endLine, f.fieldCount}),
            (std::vector<int>{8, 11, 0, 15, 3}));
  EXPECT_EQ(p.program->repeatLine, 6);
  EXPECT_EQ(p.program->repeatCount, 4);
  EXPECT_TRUE(p.Step(4).fieldLine);
  // A field line holds its variable's number as its code, like an assignment; fieldLine tells the
  // two apart.
  EXPECT_EQ(p.Step(4).code, p.program->vars.Find("AMOUNT"));
  // Fields are indexed by the number written in the script, not by their place in the list: PMT
  // comes third but is fields[4].
  EXPECT_EQ(f.fields[1].high, 99999999);
  EXPECT_EQ(f.fields[2].type, ColumnType::kPercent);
  // "7.3" means a width of 7 with 3 decimals.
  EXPECT_EQ(f.fields[2].decimals, 3);
  EXPECT_EQ(f.fields[2].high, 40);
  EXPECT_FALSE(f.fields[2].required);
  EXPECT_EQ(f.fields[4].direction, FieldDirection::kOutput);
  EXPECT_EQ(p.Step(9).code, kPaintingLine);
  // Painting text keeps its leading blank and its semicolon, which elsewhere starts a comment,
  // because it is drawn as written.
  EXPECT_EQ(p.Step(9).text, " Amount [1]  ; kept raw");
  EXPECT_EQ(p.Step(8).link, 10);
  EXPECT_EQ(p.Step(11).link, 14);
  EXPECT_EQ(p.Step(15).link, 2);
}

TEST_F(ScriptParserTest, DosTextLines) {
  // CR LF, a Ctrl-Z ending the file, and an over-long line cut without a line of its own.
  const Parsed p = Parse("X = 1\r\nY = 2\r\n" + std::string(300, ' ') + "Z = 3\r\nW = 4\r\n\x1A" "BAD LINE\r\n");
  EXPECT_TRUE(p.log.empty());
  EXPECT_EQ(p.program->stepCount, 4);
  EXPECT_EQ(p.Var("Z"), nullptr);  // past the 255th character
  // A failed check must stop the test here, as the next line reads through the pointer.
  ASSERT_NE(p.Var("W"), nullptr);
  EXPECT_EQ(p.Var("W")->real, 4);
}

}  // namespace
}  // namespace kvx
