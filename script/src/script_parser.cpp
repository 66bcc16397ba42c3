/*
 * Turns script text into the numbered steps of a ScriptProgram. ParseScriptText splits the text,
 * makes a pre-pass, then has TakeLine hand out one line and one step at a time, which
 * StatementParser fills, and links jumps to labels last. ParseState carries the lines, the current
 * step number and the log through all of this. Variables get types and some values during parsing,
 * because later lines are checked against them. A bad statement is logged and parsing goes on with
 * the next line.
 */
#include "script/script_parser.h"

#include <cmath>

#include "fincore/reporter.h"
#include "parse_state.h"
#include "script/expression.h"
#include "script/script_lexer.h"
#include "text/text_format.h"

namespace kvx {

namespace {

constexpr size_t kQuotedPart = 40;

// Looks at the characters only, not at their order, so "1-2" passes as well as "-1.5E3". The value
// still has to come from an evaluation.
bool OnlyNumberChars(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!(c == '-' || c == '.' || c == 'E' || c == 'e' || (c >= '0' && c <= '9'))) return false;
  return true;
}

size_t SkipBlanks(std::string_view line, size_t pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  return pos;
}

// The test is needed because substr throws when pos lies beyond the end of the line.
std::string Rest(std::string_view line, size_t pos) {
  return pos < line.size() ? std::string(line.substr(pos)) : std::string();
}

// The pre-pass: the file read once before parsing. It sizes nothing here (the variable
// table always holds 128), but a field list the file ends inside is reported from it, once.
void PrePass(ParseState& st) {
  for (size_t i = 0; i < st.lines.size(); ++i) {
    if (UpperCase(st.lines[i]).find("VAR_LIST") == std::string::npos) continue;
    // The list ends at the first line that starts with END after trimming, in capitals or not.
    size_t j = i + 1;
    while (j < st.lines.size() && UpperCase(Trim(st.lines[j])).rfind("END", 0) != 0) ++j;
    if (j >= st.lines.size()) {
      st.Error("Unexpected end of KVX file while reading variable list for full screen editor.");
      // The flag records that this error is already in the log.
      st.listEndLogged = true;
      return;
    }
    // The search goes on behind the END line, so nothing inside the list is taken for the start of
    // another one.
    i = j;
  }
}

// Each handler gets the comment-free line and the position just behind the command word, and
// writes its operands into the current step. Parse has stored the command code there before the
// call, and several handlers read it or change it.
class StatementParser {
 public:
  explicit StatementParser(ParseState& st) : st_(st) {}
  void Parse(const std::string& raw);

 private:
  ScriptStep& S() { return st_.Current(); }
  // The result is a variable number, and 0 means that there is none. The lookup may create the
  // variable, so call it only when the token really stands for one.
  int Variable(std::string_view token) { return st_.program.vars.FindOrCreate(token, st_.Sink()); }
  ScriptVar* Var(int number) { return st_.program.vars.At(number); }
  double Operand(std::string_view text) { return EvaluateOperand(text, st_.program.vars); }

  void Read(std::string_view line, size_t pos);
  void CellTransfer(std::string_view line, size_t pos);
  void PutString(std::string_view line, size_t pos);
  void Blank(std::string_view line, size_t pos);
  void MonthsBetween(std::string_view line, size_t pos);
  void LifeCalc(std::string_view line, size_t pos);
  void Write(std::string_view line, size_t pos);
  void CursorTo(std::string_view line, size_t pos);
  void Window(std::string_view line, size_t pos);
  void Colour(std::string_view line, size_t pos);
  void ColourGroups(std::string_view line, size_t pos);
  void Screen(std::string_view line, size_t pos);
  void QueryScreen(std::string_view line, size_t pos);
  void Label(std::string_view line, size_t pos);
  void For(std::string_view line, size_t pos);
  void Condition(std::string_view line, size_t pos);
  void MatchBlock(bool isElse);
  void Assignment(int variable, std::string_view line, size_t pos);
  ColourChoice ColourValues(std::string_view text, size_t pos, size_t* end);

  ParseState& st_;
};

void StatementParser::Parse(const std::string& raw) {
  const std::string line = StripComment(raw);
  const ScriptToken first = NextToken(line, 0);
  ScriptStep& s = S();
  // The step is cleared first, so an empty or comment line leaves a default step. Such lines still
  // use up one of the kMaxSteps steps.
  s = ScriptStep{};
  if (first.text.empty()) return;
  if (first.text == "RANDOM") {
    st_.Error("\"RANDOM\" is a reserved word.  Don't use it for a variable name, line " + st_.Line());
    return;
  }
  const int code = first.text[0] == '"' ? -1 : CommandCode(first.text);
  if (code < 0) {
    // A word that is no command must be followed by "=". This is tested before the variable is
    // looked up, so a mistyped command does not create a variable.
    const size_t eq = SkipBlanks(line, first.end);
    const int variable = eq < line.size() && line[eq] == '=' && first.text[0] != '"' ? Variable(first.text) : 0;
    if (variable == 0) {
      st_.Error("Unknown command in KVX file: \"" + first.text + "\".");
      return;
    }
    // An assignment has no command code of its own: the variable's number takes that place in the
    // step.
    s.code = static_cast<uint8_t>(variable);
    Assignment(variable, line, first.end);
    return;
  }
  s.code = static_cast<uint8_t>(code);
  const size_t pos = first.end;
  switch (code) {
    case kReadNumber: case kReadDate: case kReadToday: return Read(line, pos);
    case kPutNumber: case kPutDate: case kGetNumber: case kGetDate: return CellTransfer(line, pos);
    case kPutString: return PutString(line, pos);
    case kBlankCell: return Blank(line, pos);
    case kAddDays: case kAddMonths: s.text = Rest(line, pos); return;
    case kMonthsBetween: return MonthsBetween(line, pos);
    case kMessage: s.text = Unquoted(NextToken(line, pos).text); return;
    case kSettings: s.text = Rest(line, pos); return;
    case kLifeCalc: case kLifeCalc2: return LifeCalc(line, pos);
    case kWrite: case kWriteInt: case kWriteDate: case kCenter: return Write(line, pos);
    case kCursorTo: return CursorTo(line, pos);
    case kWindow: return Window(line, pos);
    case kColor: case kInputColors: case kOutputColor: return Colour(line, pos);
    case kTextColors: case kMessageColors: return ColourGroups(line, pos);
    case kCalc: case kKvScreen: case kKvClear: return Screen(line, pos);
    case kQueryScreen: return QueryScreen(line, pos);
    case kGoto: case kLabel: case kEscapeTo: return Label(line, pos);
    case kFor: return For(line, pos);
    case kIf: case kWhile: return Condition(line, pos);
    case kElse: return MatchBlock(true);
    case kEnd: return MatchBlock(false);
    case kFullScreen: return OpenForm(st_);
    case kVarList: return ParseFieldList(st_);
    case kPainting: return ParsePainting(st_);
    case kCalcSpec: return MarkCalcSpec(st_);
    case kSpecial: return MarkSpecial(st_);
    case kRepeatLine: return ParseRepeatLine(st_, line, pos);
    default: return;  // the commands without operands ignore what follows them
  }
}

// READ_NUMBER | READ_DATE | READ_TODAY variable
void StatementParser::Read(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  s.variable = Variable(NextToken(line, pos).text);
  ScriptVar* v = Var(s.variable);
  if (v == nullptr) {
    s.code = kNoStep;  // no variable to read into: the step does nothing
    return;
  }
  // Type and start value are set while parsing, 0 for a number and 1 January 1900 for the two date
  // commands. Checks on later lines therefore work with these values and not with what is read
  // when the script runs.
  if (s.code == kReadNumber) {
    v->type = ColumnType::kCurrency;
    v->real = 0.0;
  } else {
    v->SetDate(MakeDate(1900, 1, 1));
  }
}

// PUT_NUMBER | PUT_DATE | GET_NUMBER | GET_DATE variable column row
void StatementParser::CellTransfer(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const ScriptToken var = NextToken(line, pos);
  s.cell.variable = Variable(var.text);
  ScriptVar* v = Var(s.cell.variable);
  if (v == nullptr) {
    s.code = kNoStep;
    return;
  }
  const bool date = s.code == kPutDate || s.code == kGetDate;
  if (date) {
    v->MakeDate();
  } else if (v->type != ColumnType::kCurrency) {
    // Only a variable of another type is reset to 0. One that is already a number keeps the value
    // it got from an earlier line, which a later FOR or WINDOW may use.
    v->type = ColumnType::kCurrency;
    v->real = 0.0;
  }
  const ScriptToken column = NextToken(line, var.end);
  const ScriptToken row = NextToken(line, column.end);
  // Column and row are stored as text and not evaluated, so they can name variables whose values
  // change later.
  s.cell.column = column.text;
  s.cell.row = row.text;
}

// PUT_STRING "text" column row
void StatementParser::PutString(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const ScriptToken text = NextToken(line, pos);
  const ScriptToken column = NextToken(line, text.end);
  const ScriptToken row = NextToken(line, column.end);
  s.cell.text = Unquoted(text.text);
  s.cell.column = column.text;
  s.cell.row = row.text;
}

// BLANK column row
void StatementParser::Blank(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const ScriptToken column = NextToken(line, pos);
  s.cell.column = column.text;
  s.cell.row = NextToken(line, column.end).text;
}

// MONTHS_BTWN from to result
void StatementParser::MonthsBetween(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  for (int i = 0; i < 3; ++i) {
    const ScriptToken t = NextToken(line, pos);
    // The order in small is fixed: from, to, result.
    s.small[static_cast<size_t>(i)] = Variable(t.text);
    pos = t.end;
  }
}

// LIFE_CALC result "table" birth as-of | LIFE_CALC_2 result "t1" birth1 "t2" birth2 as-of
void StatementParser::LifeCalc(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  // The whole operand list is kept in capitals, quoted table names and result variable included.
  // Only the result is resolved here, because its type must be known to the lines below.
  s.text = UpperCase(Rest(line, pos));
  s.variable = Variable(NextToken(s.text, 0).text);
  if (ScriptVar* v = Var(s.variable)) v->MakeDate();
}

// WRITE | WRITE_INT | WRITE_DATE | CENTER ("text" | variable)
void StatementParser::Write(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const ScriptToken t = NextToken(line, pos);
  if (!t.text.empty() && t.text[0] == '"') {
    s.text = Unquoted(t.text);
    // A quoted text after WRITE_INT or WRITE_DATE is written as a text.
    if (s.code == kWriteInt || s.code == kWriteDate) s.code = kWrite;
    return;
  }
  // This is logged but does not drop the step: CENTER with a variable goes on and ends up as
  // kWriteVariable.
  if (s.code == kCenter) st_.Error("CENTER command can only be used with strings, line " + st_.Line() + ".");
  // The name is cut to the length limit before the lookup, so a longer spelling finds the same
  // variable.
  s.variable = Variable(t.text.substr(0, std::min(t.text.size(), size_t{kVariableNameLength})));
  if (s.variable == 0) {
    st_.Error("WRITE is being used with an uninitialized variable, line " + st_.Line() + ".");
    s.code = kNoStep;
    return;
  }
  // WRITE_INT and WRITE_DATE keep their codes, so the step still tells which form of output was
  // asked for.
  if (s.code == kWrite || s.code == kCenter) s.code = kWriteVariable;
}

// CURSOR_TO x , y
void StatementParser::CursorTo(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  // Splitting at the comma lets each side be an expression with blanks: "X + 1 , 5" is stored as
  // "X+1" and "5".
  const size_t comma = line.find(',', pos);
  if (comma == std::string_view::npos) {
    st_.Error("CURSOR_TO command should be followed by X <comma> Y.");
    s.code = kNoStep;
    return;
  }
  s.cell.column = WithoutBlanks(UpperCase(line.substr(pos, comma - pos)));
  s.cell.row = WithoutBlanks(UpperCase(line.substr(comma + 1)));
  auto outside = [&](const std::string& text, int high) {
    // Only constants can be checked now. A side that holds other characters, such as a variable
    // name, passes, since its value may still change. The constant 81 as a column is logged, but
    // the step stays.
    if (!OnlyNumberChars(text)) return false;
    const int v = RoundedOr(Operand(text), 0);
    return v < 1 || v > high;
  };
  if (outside(s.cell.column, 80) || outside(s.cell.row, 25))
    st_.Error("Ranger error, CURSOR_TO command in KVX file.");
}

// WINDOW x1 y1 x2 y2
void StatementParser::Window(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  for (size_t i = 0; i < 4; ++i) {
    const ScriptToken t = NextToken(line, pos);
    // The corners are evaluated here and stored as numbers, so a variable counts with the value it
    // has during parsing.
    s.small[i] = RoundedOr(Operand(t.text), 0);
    pos = t.end;
  }
  const int x1 = s.small[0], y1 = s.small[1], x2 = s.small[2], y2 = s.small[3];
  // The upper left corner must leave room for at least one more column and row on an 80 by 25
  // screen. "1 1 80 25" passes, while "10 5 10 20" fails because x1 is not less than x2.
  const bool inside = x1 >= 1 && x1 <= 79 && y1 >= 1 && y1 <= 24 && x2 >= 2 && x2 <= 80 && y2 >= 2 &&
                      y2 <= 25 && x1 < x2 && y1 < y2;
  if (!inside) {
    st_.Error("Range error in WINDOW command");
    s.code = kNoStep;
  }
}

// Up to three positive values; a 0 (or no more tokens) ends them, negative ones and
// values beyond an attribute byte are passed over.
ColourChoice StatementParser::ColourValues(std::string_view text, size_t pos, size_t* end) {
  ColourChoice c;
  while (c.count < 3) {
    const ScriptToken t = NextToken(text, pos);
    pos = t.end;
    const double v = t.text.empty() ? 0.0 : Operand(t.text);
    // For "7 300 -2 4 0 9" the result is 7 and 4: 300 and -2 are skipped without using a place,
    // and the 0 ends the list before the 9. A value that cannot be rounded becomes -1 and is
    // skipped too.
    const int value = RoundedOr(v, -1);
    if (value == 0 || t.text.empty()) break;
    if (value < 0 || value > 255) continue;
    c.values[c.count++] = static_cast<uint8_t>(value);
  }
  if (end != nullptr) *end = pos;
  return c;
}

// COLOR | INPUT_COLORS | OUTPUT_COLOR v1 [v2 [v3]]
void StatementParser::Colour(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  s.colours[0] = ColourValues(line, pos, nullptr);
  s.colourCount = 1;
  if (s.colours[0].count == 0) st_.Error("Empty command: \"COLOR\" in KVX file.");
}

// TEXT_COLORS | MESSAGE_COLORS group [. group [. group [. group]]], each group a colour
void StatementParser::ColourGroups(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const std::string rest = Rest(line, pos);
  size_t start = 0;
  for (int g = 0; g < 4; ++g) {
    // The split at dots must come before the tokens are read, because a dot is also a word
    // character: "7.4" would be one token, but here it gives two groups, 7 and 4. Text behind a
    // fourth dot is ignored.
    const size_t dot = rest.find('.', start);
    const std::string group = rest.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    s.colours[static_cast<size_t>(g)] = ColourValues(group, 0, nullptr);
    s.colourCount = g + 1;
    // Only the first group must hold a colour. Later ones may be empty and still count in
    // colourCount.
    if (g == 0 && s.colours[0].count == 0) st_.Error("Empty \"COLORS\" command in KVX file.");
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
}

// CALC | KV_SCREEN | KV_CLEAR screen [X] [A]
void StatementParser::Screen(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  const ScriptToken screenWord = NextToken(line, pos);
  const ScriptToken second = NextToken(line, screenWord.end);
  const ScriptToken third = NextToken(line, second.end);
  const ScreenKind screen = ScriptScreenOfWord(screenWord.text);
  if (screen == kNoScreen) {
    st_.Error("Unknown screen type in KVX file, \"" + screenWord.text + "\".");
    s.code = kNoStep;
    return;
  }
  auto letter = [](const ScriptToken& t) { return t.text.empty() ? '\0' : t.text[0]; };
  bool x = false, a = false;
  // Letters that a screen does not take are ignored without an error. For kAMZ the order is free,
  // so "CALC AMZ A X" sets small[1] to 1 and small[2] to 16.
  if (screen == kPVL) x = letter(second) == 'X';
  if (screen == kAMZ) {
    x = letter(second) == 'X' || letter(third) == 'X';
    a = letter(second) == 'A' || letter(third) == 'A';
  }
  if (screen == kMTG) a = letter(second) == 'A';
  s.small[0] = screen;
  s.small[1] = x ? 1 : 0;
  s.small[2] = a ? 16 : 0;
  // The hook runs during parsing, once per valid screen statement, until it first returns false.
  // After that it is not called again.
  if (st_.hooks != nullptr && !st_.putAsideFailed && !st_.hooks->PutAside(screen)) st_.putAsideFailed = true;
}

// QUERY_SCREEN: anything after it is shown, not logged.
void StatementParser::QueryScreen(std::string_view line, size_t pos) {
  const std::string rest = Trim(Rest(line, pos));
  if (rest.empty()) return;
  CurrentReporter().Message("Data after KVX command ignored: \"" + rest.substr(0, kQuotedPart) + "\".");
}

// GOTO | LABEL | ESCAPE_TO number
void StatementParser::Label(std::string_view line, size_t pos) {
  ScriptStep& s = S();
  // A missing or unusable number falls back to 0 and so fails the range test.
  const int label = RoundedOr(Operand(NextToken(line, pos).text), 0);
  if (label < 1 || label > kMaxSteps) {
    st_.Error("LABEL must be a number between 1 and 255, line " + st_.Line());
    s.code = kNoStep;
    return;
  }
  // This is the number written in the script, not a step number. LinkLabels uses it later to find
  // the target step.
  s.small[0] = label;
}

// FOR variable = start TO end [STEP step]
void StatementParser::For(std::string_view original, size_t pos) {
  ScriptStep& s = S();
  const std::string line = UpperCase(original);
  const ScriptToken var = NextToken(line, pos);
  s.loop.variable = Variable(var.text);
  const size_t eq = SkipBlanks(line, var.end);
  // The blanks around TO keep a name such as TOTAL from being split. The position must also lie
  // behind the "=", or the lengths computed below would wrap around.
  const size_t to = line.find(" TO ", var.end);
  bool good = s.loop.variable != 0 && eq < line.size() && line[eq] == '=' && to != std::string::npos && to > eq;
  if (good) {
    // The offsets 4 and 6 are the lengths of " TO " and " STEP ". "FOR I = 1 TO N STEP 2" gives
    // "1", "N" and "2", and without STEP the step is "1".
    const size_t step = line.find(" STEP ", to + 4);
    s.loop.startText = WithoutBlanks(line.substr(eq + 1, to - eq - 1));
    s.loop.endText = WithoutBlanks(line.substr(to + 4, step == std::string::npos ? std::string::npos : step - to - 4));
    s.loop.stepText = step == std::string::npos ? "1" : WithoutBlanks(line.substr(step + 6));
    // All three expressions must already have a value at this point. A bound whose variable has
    // had none on the lines above makes the statement bad.
    for (const std::string* t : {&s.loop.startText, &s.loop.endText, &s.loop.stepText})
      if (EvaluateExpression(*t, st_.program.vars) == kScriptEmpty) good = false;
  }
  if (!good) {
    st_.Error("Bad \"FOR\" statement in KVX: \"" + line.substr(0, kQuotedPart) + "\".");
    s.code = kNoStep;
  }
}

// IF | WHILE [NOT] (YN | left op right)
void StatementParser::Condition(std::string_view original, size_t pos) {
  ScriptStep& s = S();
  ScriptToken t = NextToken(original, pos);
  bool negate = false;
  if (t.text == "NOT") {
    negate = true;
    pos = t.end;
    t = NextToken(original, pos);
  }
  if (t.text == "YN") {
    // The code changes to the yes/no form, which MatchBlock needs to know where to store the end
    // of the block.
    s.code = s.code == kIf ? kIfYesNo : kWhileYesNo;
    s.small[0] = negate ? 1 : 0;
    return;
  }
  const std::string line = UpperCase(original);
  // The "=" is looked for last, because in "A<=B" it is only the second half of the operator and a
  // split there would leave "A<" on the left.
  size_t at = line.find('<', pos);
  if (at == std::string::npos) at = line.find('>', pos);
  if (at == std::string::npos) at = line.find('=', pos);
  if (at == std::string::npos) {
    st_.Error("Bad conditional statement in KVX: \"" + line.substr(0, kQuotedPart) + "\".");
    s.code = kNoStep;
    return;
  }
  const char c = line[at], next = at + 1 < line.size() ? line[at + 1] : '\0';
  Comparison op = Comparison::kEqual;
  size_t width = 1;
  if (c == '<' && next == '=') op = Comparison::kAtMost, width = 2;
  else if (c == '<' && next == '>') op = Comparison::kNotEqual, width = 2;
  else if (c == '<') op = Comparison::kLess;
  else if (c == '>' && next == '=') op = Comparison::kAtLeast, width = 2;
  else if (c == '>' && next == '<') op = Comparison::kNotEqual, width = 2;
  else if (c == '>') op = Comparison::kGreater;
  std::string left = WithoutBlanks(line.substr(pos, at - pos));
  std::string right = WithoutBlanks(line.substr(at + width));
  // IF (A<B) reads as A<B: a bracket that does not close on its own side is dropped.
  if (!left.empty() && left.front() == '(' && left.back() != ')') left.erase(0, 1);
  if (!right.empty() && right.front() != '(' && right.back() == ')') right.pop_back();
  // The condition has no field for NOT, so the operator is turned into its opposite: NOT A<=B is
  // stored as A>B.
  if (negate) {
    switch (op) {
      case Comparison::kEqual: op = Comparison::kNotEqual; break;
      case Comparison::kNotEqual: op = Comparison::kEqual; break;
      case Comparison::kGreater: op = Comparison::kAtMost; break;
      case Comparison::kAtMost: op = Comparison::kGreater; break;
      case Comparison::kLess: op = Comparison::kAtLeast; break;
      case Comparison::kAtLeast: op = Comparison::kLess; break;
    }
  }
  s.condition.left = std::move(left);
  s.condition.right = std::move(right);
  s.condition.op = op;
}

// END and ELSE close the nearest open block above them.
void StatementParser::MatchBlock(bool isElse) {
  ScriptStep& s = S();
  // The walk goes upwards with one block to close. Each END on the way adds one and each opener
  // takes one away. With IF, FOR, END, END in steps 1 to 4, the last END goes from 1 to 2 at step
  // 3, to 1 at step 2 and to 0 at step 1, so it matches the IF. Field lines do not count as
  // openers.
  int depth = 1, match = 0;
  for (int i = st_.n - 1; i >= 1; --i) {
    const int code = st_.program.Step(i).code;
    if (code == kEnd) ++depth;
    else if (IsBlockOpener(code) && !st_.program.Step(i).fieldLine && --depth == 0) {
      match = i;
      break;
    }
  }
  if (match == 0) {
    st_.Error(std::string("Unmatched \"") + (isElse ? "ELSE" : "END") + "\" statement in KVX file, line " +
              st_.Line() + ".");
    s.code = kNoStep;
    return;
  }
  ScriptStep& opener = st_.program.Step(match);
  // The link runs both ways: this step points to its opener, and the opener stores this step's
  // number in the field that its kind uses.
  s.link = match;
  s.opener = opener.code;
  switch (opener.code) {
    case kFor: opener.loop.endLine = st_.n; break;
    case kIf: case kWhile: opener.condition.endLine = st_.n; break;
    case kIfYesNo: case kWhileYesNo: opener.link = st_.n; break;
    default:
      // Other openers are finished by END alone; an ELSE leaves them as they are.
      if (!isElse) CloseFormBlock(st_, match);
      break;
  }
}

// variable = expression
void StatementParser::Assignment(int variable, std::string_view line, size_t pos) {
  ScriptStep& s = S();
  // Parse has already seen the "=" at this place, so the text behind it can be taken without
  // another test.
  const size_t eq = SkipBlanks(line, pos);
  const std::string expr = WithoutBlanks(line.substr(eq + 1));
  int depth = 0;
  bool balanced = true;
  for (char c : expr) {
    if (c == '(') ++depth;
    // The depth must not drop below zero on the way, otherwise ")A(" would pass, as its brackets
    // add up to 0.
    if (c == ')' && --depth < 0) balanced = false;
  }
  if (!balanced || depth != 0) {
    st_.Error("Syntax error in line " + st_.Line());
    s.code = kNoStep;
    return;
  }
  s.text = expr;
  // A constant is taken at once, so that later checks (FOR I = 1 TO N) see it.
  if (OnlyNumberChars(expr)) {
    const double v = Operand(expr);
    // The text may look like a number and still give no value; the variable then stays as it was.
    // Var cannot be null here, since Parse passes on only numbers other than 0.
    if (IsPresent(v)) Var(variable)->SetNumber(v);
  }
}

// This must wait until all lines are parsed, because a jump may go forward to a LABEL further
// down.
void LinkLabels(ParseState& st) {
  ScriptProgram& p = st.program;
  for (int i = 1; i <= p.stepCount; ++i) {
    ScriptStep& s = p.Step(i);
    if (s.code != kGoto && s.code != kEscapeTo) continue;
    // A link of 0 means not found yet, which works because steps count from 1. If two labels share
    // a number, the first one is the target.
    for (int j = 1; j <= p.stepCount && s.link == 0; ++j)
      if (p.Step(j).code == kLabel && p.Step(j).small[0] == s.small[0]) s.link = j;
    if (s.link == 0)
      st.Error("GOTO or ESCAPE_TO in line " + std::to_string(i) + " has no corresponding LABEL line.");
  }
}

}  // namespace

bool ParseState::TakeLine(std::string& raw) {
  if (stopped || next >= lines.size()) return false;
  // The end of the input is tested first, so a script of exactly kMaxSteps lines gives no error.
  // Setting stopped makes sure the message is logged once.
  if (n >= kMaxSteps) {
    log.Error("Program exceeds 255 lines.");
    stopped = true;
    return false;
  }
  raw = lines[next++];
  // Steps count from 1 and stepCount follows n, so the program covers the current step while it is
  // being filled.
  ++n;
  program.stepCount = n;
  program.Step(n) = ScriptStep{};
  return true;
}

// Undoes the last successful TakeLine and may only follow one. The next call hands out the same
// line under the same step number.
void ParseState::GiveBack() {
  --next;
  --n;
  program.stepCount = n;
}

ScreenKind ScriptScreenOfWord(std::string_view word) {
  if (word.empty()) return kNoScreen;
  // Only the first letter decides, and it must be a capital, which NextToken sees to for unquoted
  // words. A quoted word starts with its quote and gives kNoScreen.
  switch (word[0]) {
    case 'P': return kPVL;
    case 'C': return kCHR;
    case 'M': return kMTG;
    case 'A': return kAMZ;
    case 'I': return kINV;
    default: return kNoScreen;
  }
}

void ParseScriptText(std::string_view bytes, ScriptProgram& program, ScriptLog& log,
                     ScriptParseHooks* hooks) {
  ParseState st(program, log);
  st.lines = ScriptLines(bytes);
  st.hooks = hooks;
  PrePass(st);
  // The repeat settings are reset before the first statement, so values from an earlier parse into
  // the same program do not remain.
  program.repeatLine = 0;
  program.repeatCount = 1;
  StatementParser parser(st);
  std::string raw;
  while (st.TakeLine(raw)) parser.Parse(raw);
  LinkLabels(st);
}

}  // namespace kvx
