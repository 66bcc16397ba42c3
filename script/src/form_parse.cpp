// The form sections as the parser meets them: the form opened, its field lines, its
// painting kept raw, its calculation and set-up sections marked, the repeated line.
#include <cctype>

#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/today.h"
#include "parse_state.h"
#include "script/expression.h"
#include "script/script_lexer.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"
#include "text/text_format.h"

namespace kvx {

namespace {

constexpr int kMaxFieldWidth = 40, kMaxDecimals = 9;

// Null when no form is open. The callers that use the result unchecked have first returned through
// OutsideForm.
FormRecord* OpenFormRecord(ParseState& st) {
  return st.openForm >= 0 ? &st.program.forms[static_cast<size_t>(st.openForm)] : nullptr;
}

// Empty text is not a number here, which is how a width such as "12." with nothing after its point
// is refused.
bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only. Stopping at 1000 keeps a long row of digits from overflowing, and the
// result is still far above the limits for width and decimals.
int SmallNumber(std::string_view digits) {
  int v = 0;
  for (char c : digits) {
    v = v * 10 + (c - '0');
    if (v > 1000) return 1000;
  }
  return v;
}

// Leaves `type` untouched when the word is unknown. Any word beginning with INT is an integer, so
// INT and INTEGER are the same.
bool FieldType(std::string_view word, ColumnType& type) {
  if (word == "DATE") type = ColumnType::kDate;
  else if (word.starts_with("INT")) type = ColumnType::kShortInt;
  else if (word == "REAL" || word == "CURRENCY" || word == "FLOAT") type = ColumnType::kCurrency;
  else if (word == "PCT" || word == "PERCENT") type = ColumnType::kPercent;
  else return false;
  return true;
}

// LOW, HIGH or DEFAULT: "N..." keeps the default; a date field takes T, TODAY or a date;
// the others a number. What cannot be read keeps the default too.
void FieldValue(std::string_view token, const FormField& f, double& value) {
  // Quotes come off first, so a quoted value and a bare one are read alike.
  const std::string text = Unquoted(token);
  if (text.empty() || text[0] == 'N') return;
  if (f.type == ColumnType::kDate) {
    if (text == "T" || text == "TODAY") {
      value = TodayJulian();
      return;
    }
    CalDate d;
    // Date bounds are kept as day numbers, which lets them share the double that the other types
    // use.
    if (ParseDate(text, d, SettingsInForce().centuryYear) && ValidMonth(d)) value = Julian(d);
    return;
  }
  const ParsedNumber n = ParseNumber(text);
  if (n.ok) value = n.value;
}

// number NAME = TYPE DIRECTION WIDTH[.DECIMALS] [LOW [HIGH [DEFAULT]]] [OPTIONAL]
bool ParseFieldLine(ParseState& st, const std::string& line, FormRecord& form) {
  // Reads the words from left to right, each starting where the last one ended. The field is built
  // in a local record and stored only at the end, so a bad line leaves the form's fields as they
  // were, though its variable may already exist.
  const std::string n = st.Line();
  const ScriptToken number = NextToken(line, 0);
  const int fieldNumber = AllDigits(number.text) ? SmallNumber(number.text) : 0;
  if (fieldNumber < 1 || fieldNumber > kMaxFormFields) {
    st.Error("Bad variable number in VAR_LIST, line " + n + ".");
    return false;
  }
  const ScriptToken name = NextToken(line, number.end);
  // Tested before the variable is created, so a command word never enters the table.
  if (const int code = CommandCode(name.text); code >= 0) {
    st.Error("Variable name \"" + std::string(CommandName(code)) + "\" is a reserved word, line " + n + ".");
    return false;
  }
  size_t eq = name.end;
  while (eq < line.size() && line[eq] == ' ') ++eq;
  // The name is created only when "=" follows; without it, or when the table gives no number, the
  // result is 0 and both messages below are logged.
  const int variable = eq < line.size() && line[eq] == '=' ? st.program.vars.FindOrCreate(name.text, st.Sink()) : 0;
  if (variable == 0) {
    st.Error("Unknown command in KVX file: \"" + name.text + "\".");
    st.Error("Variable name \"\" is a reserved word, line " + n + ".");
    return false;
  }
  FormField f;
  f.variable = variable;
  const ScriptToken type = NextToken(line, eq + 1);
  if (!FieldType(type.text, f.type)) {
    st.Error("Unknown variable type = \"" + type.text + "\", line " + n + ".");
    return false;
  }
  const ScriptToken direction = NextToken(line, type.end);
  if (direction.text.starts_with("INP")) f.direction = FieldDirection::kInput;
  else if (direction.text.starts_with("OUTP")) f.direction = FieldDirection::kOutput;
  else {
    st.Error("Variable status \"" + direction.text + "\" should be \"INPUT\" or \"OUTPUT\", line " + n + ".");
    return false;
  }
  const ScriptToken width = NextToken(line, direction.end);
  const size_t dot = width.text.find('.');
  const std::string whole = width.text.substr(0, dot);
  // Text that is not a number becomes 0, which the range test then refuses, so one message serves
  // both cases.
  f.width = AllDigits(whole) ? SmallNumber(whole) : 0;
  if (f.width < 1 || f.width > kMaxFieldWidth) {
    st.Error("Variable width \"" + width.text + "\" out of range, line " + n + ".");
    return false;
  }
  // Used when the width has no point: 2 for currency, 4 for percent, none for the rest. A width of
  // "12.3" means 12 wide with 3 decimals.
  f.decimals = f.type == ColumnType::kCurrency ? 2 : f.type == ColumnType::kPercent ? 4 : 0;
  if (dot != std::string::npos) {
    const std::string part = width.text.substr(dot + 1);
    f.decimals = AllDigits(part) ? SmallNumber(part) : -1;
    if (f.decimals < 0 || f.decimals > kMaxDecimals) {
      st.Error("# of decimals \"" + part + "\" out of range, line " + n + ".");
      return false;
    }
  }
  // Listed in the order the line gives them, so the i-th value goes to the i-th bound.
  double* bounds[] = {&f.low, &f.high, &f.defaultValue};
  size_t pos = width.end;
  // Values after the third are read but not kept, because an OPTIONAL may still follow; once that
  // is found the rest of the line is ignored.
  for (int i = 0;; ++i) {
    const ScriptToken t = NextToken(line, pos);
    if (t.text.empty()) break;
    pos = t.end;
    if (t.text.starts_with("OPT")) {
      f.required = false;
      break;
    }
    if (i < 3) FieldValue(t.text, f, *bounds[i]);
  }
  f.defined = true;
  ScriptVar* v = st.program.vars.At(variable);
  if (f.type == ColumnType::kDate) {
    v->MakeDate();
  } else {
    // The type is set first, so the value read back is the member belonging to the new type, and
    // SetNumber then stores it by that type.
    v->type = f.type;
    v->SetNumber(v->IsInteger() ? v->integer : v->real);
  }
  ScriptStep& s = st.Current();
  // Variable numbers end at 255, so they fit the step's single byte. A code of 128 or more would
  // otherwise mean an assignment; `fieldLine` tells the two apart.
  s.code = static_cast<uint8_t>(variable);
  s.fieldLine = true;
  s.small[0] = st.openForm;
  s.small[1] = fieldNumber;
  // Counted before the record is replaced, so a field number given twice keeps the later line and
  // counts once.
  if (!form.fields[static_cast<size_t>(fieldNumber)].defined) ++form.fieldCount;
  form.fields[static_cast<size_t>(fieldNumber)] = f;
  return true;
}

// True means the error is logged and the step blanked, so the caller must return without using a
// form.
bool OutsideForm(ParseState& st, std::string_view what) {
  if (st.openForm >= 0) return false;
  st.Error(std::string(what) + ", line " + st.Line() + ".");
  st.Current().code = kNoStep;
  return true;
}

}  // namespace

// FULL_SCREEN_EDIT: opens a form; forms do not nest.
void OpenForm(ParseState& st) {
  ScriptStep& s = st.Current();
  if (st.openForm >= 0) {
    st.Error("Nested FULL_SCREEN_EDIT commands not allowed, line " + st.Line() + ".");
    // The -1 keeps the inner opener from being taken for the open form when its block closes.
    s.small[0] = -1;
    return;
  }
  st.program.forms.emplace_back();
  st.program.forms.back().openLine = st.n;
  st.openForm = static_cast<int>(st.program.forms.size()) - 1;
  s.small[0] = st.openForm;
}

// VAR_LIST, then field lines up to a line beginning with END (read as a statement).
void ParseFieldList(ParseState& st) {
  if (OutsideForm(st, "Variable List must be within a Full Screen Edit statement")) return;
  st.Current().small[0] = st.openForm;
  FormRecord& form = *OpenFormRecord(st);
  std::string raw;
  while (st.TakeLine(raw)) {
    const std::string line = UpperCase(StripComment(raw));
    // The END line is handed back because it is a statement of its own, which the parser must
    // still read to close the block.
    if (line.starts_with("END")) return st.GiveBack();
    if (line.empty()) continue;
    // The first bad line ends the list; the lines after it are not read as fields.
    if (!ParseFieldLine(st, line, form)) return;
  }
  if (!st.stopped && !st.listEndLogged)
    st.Error("Unexpected end of KVX file while reading variable list for full screen editor.");
}

// PAINTING, then the screen's lines exactly as written, up to a line beginning with END.
void ParsePainting(ParseState& st) {
  if (OutsideForm(st, "Painting must be within a Full Screen Edit statement")) return;
  st.Current().small[0] = st.openForm;
  OpenFormRecord(st)->paintingLine = st.n;
  std::string raw;
  while (st.TakeLine(raw)) {
    // Tested on a stripped, upper-case copy while `raw` keeps its spacing and case. Any line that
    // begins with those letters ends the painting, even a text such as "Ending balance".
    if (UpperCase(StripComment(raw)).starts_with("END")) return st.GiveBack();
    ScriptStep& s = st.Current();
    s.code = kPaintingLine;
    s.text = raw;
  }
  if (!st.stopped) st.Error("Unexected end of KVX file in screen painting.");
}

// "Calc Spec" and "Full Screen Edit" are the log's names for the CALC_SPEC and
// FULL_SCREEN_EDIT commands, kept as the log has always written them.
void MarkCalcSpec(ParseState& st) {
  if (OutsideForm(st, "Calc Spec must be within a Full Screen Edit statement")) return;
  st.Current().small[0] = st.openForm;
  OpenFormRecord(st)->calcSpecLine = st.n;
}

void MarkSpecial(ParseState& st) {
  if (OutsideForm(st, "SPECIAL command must be within a Full Screen Edit statement")) return;
  st.Current().small[0] = st.openForm;
  OpenFormRecord(st)->specialLine = st.n;
}

// REPEAT_LINE line count: the painting row `line` shown on `count` rows, all within 1..24.
void ParseRepeatLine(ParseState& st, std::string_view line, size_t pos) {
  const ScriptToken first = NextToken(line, pos);
  const ScriptToken second = NextToken(line, first.end);
  // Evaluated while parsing, so a variable here counts with the value it has at that moment and
  // not during the run.
  const int row = RoundedOr(EvaluateOperand(first.text, st.program.vars), 0);
  const int count = RoundedOr(EvaluateOperand(second.text, st.program.vars), 0);
  bool good = true;
  if (row < 1 || row > 23) {
    st.Error("Screen line to be repeated must be between 1 and 23, line " + st.Line() + ".");
    good = false;
  }
  // Allows 2 to 22 rows. From row 20 a count of 5 ends on 24 and fits, while 6 would need row 25.
  // The fit is tested only for a good row, but both messages can appear for one line.
  if (count <= 1 || count >= 23 || (good && row + count - 1 > 24)) {
    st.Error("Repetitions must fit on the screen: 1 < n < 23, line " + st.Line() + ".");
    good = false;
  }
  if (!good) return;
  st.program.repeatLine = row;
  st.program.repeatCount = count;
}

void CloseFormBlock(ParseState& st, int openerLine) {
  ScriptStep& opener = st.program.Step(openerLine);
  if (opener.code == kFullScreen) {
    // Only the opener that really opened the form closes it; a refused nested one carries -1, so
    // the outer form stays open. Either way the opener is linked to its closing line.
    if (opener.small[0] >= 0 && opener.small[0] == st.openForm) {
      st.program.forms[static_cast<size_t>(st.openForm)].endLine = st.n;
      st.openForm = -1;
    }
    opener.link = st.n;
    return;
  }
  opener.link = st.n;
}

}  // namespace kvx
