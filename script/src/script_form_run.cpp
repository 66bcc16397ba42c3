// A fill-in form at run time. The painting is written row by row with its field markers
// blanked out; each field is a place on the screen tied to a variable, and what the user
// types stays on the screen, where the calculation reads it back. With a repeated line
// the form is a small table: its fields stand on one row at a time, and C calculates
// every row from the same starting values.
#include "script/script_form_run.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "console/console.h"
#include "fincore/calc_flags.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/reporter.h"
#include "print/output_commands.h"
#include "script/expression.h"
#include "script/interpreter.h"
#include "step_handlers.h"
#include "text/number_format.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr std::string_view kFormMessage = " Fill in the blanks.  Press letter <C> to calculate.  <F10> when done.";
constexpr int kLastFormRow = 24;
constexpr uint8_t kSingleBar = 0xB3, kDoubleBar = 0xBA;

// A text with attribute switches across the whole of a row, blanks after it.
void WriteFullRow(int row, std::string text, const std::array<uint8_t, 4>& attrs) {
  // Switches take no column, so the padding is reckoned from visible cells and not from the
  // string's length.
  const int cells = SwitchedTextCells(text);
  if (cells < 80) text += std::string(static_cast<size_t>(80 - cells), ' ');
  WriteSwitchedText(1, row, text, attrs);
}

// One showing of a form. PaintLine gives the fields their places and records them in painted_;
// from then on the typed text lives in the screen cells alone, and Validate moves it into the
// variables when Calculate asks. Results go the other way, from variables to cells, through
// ShowValue. Positions are stored in the FormRecord itself, so moving the repeated fields changes
// what each method reads and writes.
class Form {
 public:
  Form(ScriptRunState& run, FormRecord& form, int openLine) : run_(run), form_(form), openLine_(openLine) {}
  void Run();

 private:
  FormField& F(int number) { return form_.fields[static_cast<size_t>(number)]; }
  // Needs current_ to be 0 or more; Keys checks this before it comes to the editing keys.
  FormField& Cur() { return F(painted_[static_cast<size_t>(current_)]); }
  bool Input(int number) { return F(number).direction == FieldDirection::kInput; }
  bool Repeated(int number) const {
    return std::find(repeated_.begin(), repeated_.end(), number) != repeated_.end();
  }
  // A field is cut at the right edge of the screen: at column 75 a width of 10 becomes 6. A field
  // starting past column 80 has width 0.
  int Width(const FormField& f) const { return std::max(0, std::min(f.width, 80 - f.x + 1)); }
  bool Ended() const { return run_.ErrorsFound() || run_.ended; }

  void RunSection(int line);
  void Paint();
  void PaintLine(const std::string& raw, int row, bool fields);
  void ShowValue(const FormField& f, int row, uint8_t attr);
  void DrawMessage();
  void Keys();
  void Calculate();
  bool Validate();
  void BlankOutputs();
  void ShowOutputs();
  void MoveRepeated(int delta);
  void PlaceRepeated(int row);

  // Cursor and editing.
  void Place() { GotoXY(Cur().x + pos_, Cur().y); }
  std::string FieldText(const FormField& f) const;
  void SetFieldText(const FormField& f, const std::string& text);
  int LastNonBlank(const FormField& f) const;
  void ToField(int index, int pos = 0);
  void NextInput(int step);
  void SideField(bool left);
  void RowField(int direction);
  void Type(char c);
  void Delete();

  ScriptRunState& run_;
  FormRecord& form_;
  int openLine_;
  std::vector<int> painted_;   // field numbers in painting order (the Tab order)
  std::vector<int> repeated_;  // those on the repeated line
  int repeatRow_ = 0;          // the row the repeated fields stand on
  int current_ = -1;           // index into painted_
  // Cursor offset inside the current field, counted from 0.
  int pos_ = 0;
  bool done_ = false;
};

void Form::RunSection(int line) {
  if (line == 0 || Ended()) return;
  const int end = run_.program.Step(line).link > 0 ? run_.program.Step(line).link : run_.Last() + 1;
  for (int pc = line + 1; pc < end && pc <= run_.Last() && !Ended(); ++pc) ExecuteStep(run_, pc);
}

std::string Form::FieldText(const FormField& f) const {
  return TheConsole().Buffer().RowText(f.y, f.x, f.x + Width(f) - 1);
}

void Form::SetFieldText(const FormField& f, const std::string& text) {
  // Cut or filled to the exact width, so no remains of a longer text stay behind and the next
  // field is not touched.
  std::string t = text;
  t.resize(static_cast<size_t>(Width(f)), ' ');
  TheConsole().Buffer().PutText(f.y, f.x, t, run_.looks.input);
}

int Form::LastNonBlank(const FormField& f) const {
  const std::string t = FieldText(f);
  const size_t last = t.find_last_not_of(' ');
  return last == std::string::npos ? -1 : static_cast<int>(last);
}

// A painting line: "[n" markers become fields at their visible column; the switches
// 1, 2 and 3 take no column.
void Form::PaintLine(const std::string& raw, int row, bool fields) {
  std::string text = raw;
  int visible = 0;
  bool markersDone = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsAttributeSwitch(text[i])) continue;
    ++visible;
    // After a bad marker the rest of the line is plain text, so one mistake is not reported again
    // for each bracket that follows.
    if (markersDone || text[i] != '[' || i + 1 >= text.size() || text[i + 1] < '0' || text[i + 1] > '9') continue;
    size_t end = i + 1;
    // A marker ends at its "]", at a vertical bar of a drawn table or at the end of the line. A
    // bar is kept on the screen, while the "]" is blanked with the marker.
    while (end < text.size() && text[end] != ']' && static_cast<uint8_t>(text[end]) != kSingleBar &&
           static_cast<uint8_t>(text[end]) != kDoubleBar)
      ++end;
    const std::string marker = text.substr(i + 1, end - i - 1);
    std::string digits = marker;
    digits.erase(0, digits.find_first_not_of(' '));
    digits.erase(digits.find_last_not_of(' ') + 1);
    int number = 0;
    // Three digits at most, so the number cannot overflow before it is checked against the field
    // limit.
    bool ok = !digits.empty() && digits.size() <= 3;
    for (char c : digits) {
      if (c < '0' || c > '9' || !ok) {
        ok = false;
        break;
      }
      number = number * 10 + (c - '0');
    }
    if (!ok || number < 1 || number > kMaxFormFields || !F(number).defined) {
      // Copies of a repeated line are painted with fields false, so the error is logged once and
      // each marker is recorded once.
      if (fields) run_.log.Error("Bad variable number in SCREEN PAINTING: " + marker);
      markersDone = true;
      continue;
    }
    if (fields) {
      FormField& f = F(number);
      f.x = visible;
      f.y = row;
      painted_.push_back(number);
      if (row == run_.program.repeatLine && run_.program.repeatCount > 1) repeated_.push_back(number);
    }
    const size_t blankEnd = end < text.size() && text[end] == ']' ? end + 1 : end;
    for (size_t k = i; k < blankEnd; ++k) text[k] = ' ';
    // The marker's first cell was counted above. "[12]" at column 5 blanks 4 cells and brings the
    // count to 8; i is left on the last of them because the loop adds one.
    visible += static_cast<int>(blankEnd - i) - 1;
    i = blankEnd - 1;
  }
  WriteFullRow(row, std::move(text), run_.looks.text);
}

// The field's type picks the format. A date field whose variable holds no date stays blank, and so
// does a number field whose variable holds one.
void Form::ShowValue(const FormField& f, int row, uint8_t attr) {
  const ScriptVar* v = run_.Var(f.variable);
  const int width = Width(f);
  std::string text;
  if (v != nullptr) {
    if (f.type == ColumnType::kDate) {
      if (v->IsDate() && ValidMonth(v->date)) text = DateText(v->date);
    } else {
      const double value = v->IsInteger() ? v->integer : v->IsDate() ? kScriptEmpty : v->real;
      if (IsPresent(value)) {
        if (f.type == ColumnType::kPercent) text = FormatPercent(value, width);
        else if (f.type == ColumnType::kCurrency) text = FormatCurrency(value, width, SettingsInForce().commas != 0);
        else if (std::fabs(value) <= 32767) text = FormatInteger(std::llround(value), width);
      }
    }
  }
  // Nothing the formatter cannot fit spills into the next field.
  if (static_cast<int>(text.size()) > width) text.clear();
  // Filling the whole width wipes the value shown before, also when there is nothing to show now.
  text.resize(static_cast<size_t>(width), ' ');
  TheConsole().Buffer().PutText(row, f.x, text, attr);
}

void Form::DrawMessage() {
  const WindowRect w = CurrentWindow();
  // Rows count from the top of the window, so row 25 is the screen's last one just with the full
  // window set. The caller's window is put back afterwards.
  SetTextWindow(WindowRect{});
  WriteFullRow(25, run_.messageLine, run_.looks.message);
  SetTextWindow(w);
}

void Form::Paint() {
  run_.window = WindowRect{};
  ApplyWindow(run_);
  run_.looks.current = run_.looks.text[0];
  SetTextAttr(run_.looks.current);
  ClearWindow();
  // Both lists are filled afresh by PaintLine below, and their order is the order in which Tab
  // moves.
  painted_.clear();
  repeated_.clear();
  const int end = run_.program.Step(form_.paintingLine).link;
  int row = 1;
  for (int i = form_.paintingLine + 1; i < end && i <= run_.Last() && row <= kLastFormRow; ++i) {
    const ScriptStep& s = run_.program.Step(i);
    if (s.code != kPaintingLine) continue;
    const bool repeat = row == run_.program.repeatLine && run_.program.repeatCount > 1;
    PaintLine(s.text, row, true);
    const int rows = repeat ? run_.program.repeatCount : 1;
    for (int k = 1; k < rows && row + k <= kLastFormRow; ++k) PaintLine(s.text, row + k, false);
    row += rows;
  }
  repeatRow_ = run_.program.repeatLine;
  for (int n : painted_) {
    const FormField& f = F(n);
    const uint8_t attr = Input(n) ? run_.looks.input : run_.looks.output;
    const int rows = Repeated(n) ? run_.program.repeatCount : 1;
    for (int k = 0; k < rows && f.y + k <= kLastFormRow; ++k) {
      TheConsole().Buffer().Fill(f.y + k, f.x, f.y + k, f.x + Width(f) - 1, ' ', attr);
      if (Input(n) && IsPresent(f.defaultValue)) {
        FormField shown = f;
        if (shown.type == ColumnType::kDate) {
          CalDate d = kEmptyDate;
          if (std::fabs(f.defaultValue) < 1e7) FromJulian(static_cast<int32_t>(std::lround(f.defaultValue)), d);
          std::string text = ValidMonth(d) ? DateText(d) : std::string();
          text.resize(static_cast<size_t>(Width(f)), ' ');
          TheConsole().Buffer().PutText(f.y + k, f.x, text, attr);
        } else {
          ScriptVar* v = run_.Var(f.variable);
          // ShowValue formats what the variable holds, so the variable lends itself to the default
          // value and gets its own back. The default thus reaches just the screen, from which
          // Validate reads it later.
          const ScriptVar keep = *v;
          v->type = f.type == ColumnType::kShortInt ? ColumnType::kShortInt : ColumnType::kCurrency;
          v->SetNumber(f.defaultValue);
          ShowValue(f, f.y + k, attr);
          *v = keep;
        }
      }
    }
  }
  DrawMessage();
}

// Covers each defined output, on the painting or not, and keeps the variable's type while emptying
// its value.
void Form::BlankOutputs() {
  for (int n = 1; n <= kMaxFormFields; ++n) {
    const FormField& f = F(n);
    if (!f.defined || f.direction != FieldDirection::kOutput) continue;
    ScriptVar* v = run_.Var(f.variable);
    if (v == nullptr) continue;
    if (v->IsDate()) v->date = kEmptyDate;
    else if (v->IsInteger()) v->integer = static_cast<int16_t>(kScriptEmpty);
    else v->real = kScriptEmpty;
  }
}

void Form::ShowOutputs() {
  for (int n : painted_)
    if (!Input(n)) ShowValue(F(n), F(n).y, run_.looks.output);
}

// Reads the input fields from the screen in painting order and stops at the first bad one, placing
// the cursor there. Fields before it have already been stored by then, so a false result does not
// mean that the variables are unchanged.
bool Form::Validate() {
  for (size_t i = 0; i < painted_.size(); ++i) {
    const int n = painted_[i];
    if (!Input(n)) continue;
    FormField& f = F(n);
    ScriptVar* v = run_.Var(f.variable);
    std::string text = FieldText(f);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    std::string problem;
    if (f.type == ColumnType::kDate) {
      CalDate d;
      // Bounds of a date field are day numbers, so the date is turned into one to compare.
      if (!ParseDate(text, d, SettingsInForce().centuryYear) || !ValidMonth(d)) problem = "Bad date input.";
      else if (Julian(d) < f.low || Julian(d) > f.high) problem = "Date out of bounds: " + text;
      else v->SetDate(d);
    } else {
      const double value = EvaluateOperand(text, run_.program.vars);
      if (!IsPresent(value)) problem = "Bad numerical input.";
      else if (value < f.low || value > f.high) problem = "Input value out of bounds: " + text;
      else if (f.type == ColumnType::kShortInt) {
        // The variable takes the field's type, whatever an earlier step had made of it.
        v->type = ColumnType::kShortInt;
        v->integer = ToScriptInteger(value);
      } else {
        v->type = ColumnType::kCurrency;
        v->real = value;
      }
    }
    if (!problem.empty()) {
      current_ = static_cast<int>(i);
      pos_ = 0;
      CurrentReporter().Message(problem);
      return false;
    }
  }
  return true;
}

// The row marker and the fields move together; changing one alone would make PlaceRepeated reckon
// a wrong distance.
void Form::MoveRepeated(int delta) {
  repeatRow_ += delta;
  for (int n : repeated_) F(n).y += delta;
}

void Form::PlaceRepeated(int row) { MoveRepeated(row - repeatRow_); }

void Form::Calculate() {
  const bool repeats = !repeated_.empty();
  const int keepRow = repeatRow_;
  std::vector<ScriptVar> copies;
  if (repeats) {
    BlankOutputs();
    PlaceRepeated(run_.program.repeatLine);
    // Copied after the outputs were blanked, so a later row starts with empty results and not with
    // those of the row above.
    for (int n : repeated_) copies.push_back(*run_.Var(F(n).variable));
  }
  RunSection(form_.specialLine);
  const int rows = repeats ? run_.program.repeatCount : 1;
  for (int r = 0; r < rows && !Ended(); ++r) {
    if (Validate()) {
      // Cleared before, so that an earlier failure is not taken for this one, and cleared again
      // once the result has been read, so that this failure does not reach the next row.
      ResetCalcFlags();
      RunSection(form_.calcSpecLine);
      const bool failed = CalcStopped();
      ResetCalcFlags();
      if (failed) {
        CurrentReporter().Message("Calculation failed.");
        BlankOutputs();
      }
    } else {
      BlankOutputs();
    }
    // Done after a failure too: the blanked variables wipe the old results off the row.
    ShowOutputs();
    if (repeats) {
      MoveRepeated(1);
      for (size_t k = 0; k < repeated_.size(); ++k) *run_.Var(F(repeated_[k]).variable) = copies[k];
    }
  }
  if (repeats) PlaceRepeated(keepRow);
  DrawMessage();
}

void Form::ToField(int index, int pos) {
  current_ = index;
  if (index < 0) return;
  pos_ = std::clamp(pos, 0, std::max(0, Width(Cur()) - 1));
}

void Form::NextInput(int step) {
  const int count = static_cast<int>(painted_.size());
  for (int k = 1; k <= count; ++k) {
    // The added count keeps the index from going negative: with 3 fields, stepping back from 0
    // gives (-1 + 3) % 3 = 2. The last try comes back to the starting field.
    const int i = ((current_ + step * k) % count + count) % count;
    if (Input(painted_[static_cast<size_t>(i)])) return ToField(i);
  }
}

// To the nearest input field on the same row to the left or right.
void Form::SideField(bool left) {
  int best = -1;
  for (size_t i = 0; i < painted_.size(); ++i) {
    const FormField& f = F(painted_[i]);
    if (!Input(painted_[i]) || f.y != Cur().y) continue;
    const bool side = left ? f.x < Cur().x : f.x > Cur().x;
    if (!side) continue;
    if (best < 0 || (left ? f.x > F(painted_[static_cast<size_t>(best)]).x : f.x < F(painted_[static_cast<size_t>(best)]).x))
      best = static_cast<int>(i);
  }
  if (best >= 0) ToField(best);
}

// To the input field on the nearest row above (-1) or below (1), wrapping round.
void Form::RowField(int direction) {
  const int y = Cur().y;
  int bestRow = 0, best = -1;
  auto better = [&](int row) {
    if (bestRow == 0) return true;
    const int d1 = direction < 0 ? y - row : row - y, d2 = direction < 0 ? y - bestRow : bestRow - y;
    // A row on the wrong side gets 100 added, more than the screen has rows, so it wins only if
    // none lies in the wanted direction. Going down from row 10, row 15 counts 5 and row 4 counts
    // 94; from row 20 they count 95 and 84, so the topmost is taken.
    auto dist = [](int d) { return d > 0 ? d : d + 100; };
    return dist(d1) < dist(d2);
  };
  for (size_t i = 0; i < painted_.size(); ++i) {
    const int n = painted_[i];
    if (!Input(n) || F(n).y == y) continue;
    if (better(F(n).y)) {
      bestRow = F(n).y;
      best = static_cast<int>(i);
    }
  }
  if (best >= 0) ToField(best);
}

void Form::Type(char c) {
  const FormField& f = Cur();
  const int width = Width(f);
  if (width == 0) return;
  std::string t = FieldText(f);
  Console& con = TheConsole();
  if (con.InsertState()) {
    if (t.back() != ' ') {
      con.SetInsertState(false);  // a full field is typed over
    } else {
      // The blank put in at the cursor is paid for by the blank dropped at the end, so the text
      // keeps its width.
      t.insert(static_cast<size_t>(pos_), 1, ' ');
      t.pop_back();
    }
  }
  t[static_cast<size_t>(pos_)] = c;
  SetFieldText(f, t);
  if (pos_ < width - 1) ++pos_;
}

void Form::Delete() {
  const FormField& f = Cur();
  std::string t = FieldText(f);
  const int last = LastNonBlank(f);
  if (pos_ > last) return;
  t.erase(static_cast<size_t>(pos_), 1);
  // The gap is filled right after the remaining text, which keeps the width: "123  " with the
  // cursor on the 2 becomes "13   ".
  t.insert(static_cast<size_t>(last), 1, ' ');
  SetFieldText(f, t);
}

void Form::Keys() {
  static const OutputCommandSet output = WireOutputCommands();
  while (!done_ && !Ended()) {
    // The cursor is placed again before each key, because calculating and drawing may have moved
    // it.
    if (current_ >= 0) Place();
    else GotoXY(1, 1);
    const InputEvent e = NextKeyOrPress();
    if (e.kind != InputEvent::Kind::kKey) continue;
    const KeyCode k = e.key;
    const bool shiftTab = k.ch == 0 && k.scan == scan::kTab;
    // 3 is Ctrl+C. Letters never reach a field, so a plain C is free to mean "calculate".
    if (k.ch == 'C' || k.ch == 'c' || k.ch == 3 || k == FunctionKey(9) || k == AltLetter('C')) {
      Calculate();
      continue;
    }
    if (k.ch == 27 || k == FunctionKey(10)) {
      done_ = true;
      continue;
    }
    if (k.ch == 15) {
      if (output.copyScreen != nullptr) output.copyScreen(false);
      DrawMessage();
      continue;
    }
    if (k.ch == 16) {
      if (output.printShownScreen != nullptr) output.printShownScreen();
      continue;
    }
    if (current_ < 0) continue;  // a form without fields only calculates and ends
    const FormField& f = Cur();
    const int width = Width(f);
    if (k.ch == 9 || k.ch == 13) NextInput(1);
    else if (shiftTab) NextInput(-1);
    else if (k == kKeyLeft) {
      if (pos_ > 0) --pos_;
      else SideField(true);
    } else if (k == kKeyRight) {
      if (pos_ < width - 1) ++pos_;
      else SideField(false);
    } else if (k == kKeyUp || k == kKeyDown) {
      const int dir = k == kKeyUp ? -1 : 1;
      const int last = run_.program.repeatLine + run_.program.repeatCount - 1;
      // Inside the table, Up and Down move all repeated fields by one row and stay in the same
      // column; the typed text remains in its cells. From the table's first or last row the cursor
      // goes on to another field row instead.
      const bool canMove = Repeated(painted_[static_cast<size_t>(current_)]) &&
                           (dir < 0 ? repeatRow_ > run_.program.repeatLine : repeatRow_ < last);
      if (canMove) MoveRepeated(dir);
      else RowField(dir);
      pos_ = 0;
    } else if (k == kKeyPgUp) RowField(-1);
    else if (k == kKeyPgDn) RowField(1);
    else if (k.ch == 0 && k.scan == scan::kHome) pos_ = 0;
    else if (k.ch == 0 && k.scan == scan::kEnd) pos_ = std::min(LastNonBlank(f) + 1, width - 1);
    else if (k.ch == 0 && k.scan == scan::kDel) Delete();
    else if (k.ch == 8) {
      if (pos_ > 0) --pos_;
      else SideField(true);
      Delete();
    } else if (k.ch == ' ' || k.ch == ',' || k.ch == '-' || k.ch == '.' || (k.ch >= '0' && k.ch <= '9') ||
               (k.ch == '/' && f.type == ColumnType::kDate)) {
      // The current field can be an output when the form has no inputs, and then nothing may be
      // typed.
      if (Input(painted_[static_cast<size_t>(current_)])) Type(static_cast<char>(k.ch));
    }
  }
}

void Form::Run() {
  // The form works with colours and a window of its own; what its sections change there is undone
  // when it closes.
  const ScriptLooks keptLooks = run_.looks;
  const WindowRect keptWindow = run_.window;
  run_.looks = DefaultScriptLooks(CurrentDisplayKind());
  if (CurrentDisplayKind() == DisplayKind::kColour) run_.looks.input = 0x03;
  run_.messageLine = std::string(kFormMessage);
  // The section runs twice. The first run can set colours and the message that Paint uses; the
  // second comes after Paint has cleared the screen, so what it writes stays visible.
  RunSection(form_.specialLine);
  if (form_.paintingLine == 0) {
    run_.log.Error("No PAINTING in FULL_SCREEN_EDITOR, line " + std::to_string(openLine_) + ".");
  } else if (!Ended()) {
    Paint();
    RunSection(form_.specialLine);
    current_ = -1;
    for (size_t i = 0; i < painted_.size(); ++i)
      if (Input(painted_[i])) {
        current_ = static_cast<int>(i);
        break;
      }
    // With outputs alone the first of them becomes current; with no fields at all current_ stays
    // -1.
    if (current_ < 0 && !painted_.empty()) current_ = 0;
    pos_ = 0;
    if (!Ended()) Keys();
  }
  run_.looks = keptLooks;
  run_.window = keptWindow;
  ApplyWindow(run_);
}

}  // namespace

// The step carries the form's index in small[0]; an index outside the list shows no form, and
// execution goes on in the same way.
void RunFormStep(ScriptRunState& run, const ScriptStep& step, int& pc) {
  const int index = step.small[0];
  if (index >= 0 && index < static_cast<int>(run.program.forms.size())) {
    FormRecord& form = run.program.forms[static_cast<size_t>(index)];
    Form(run, form, pc).Run();
  }
  // Execution goes on after the form's END; a form without one ends the script.
  pc = step.link > 0 ? step.link : run.Last();
}

}  // namespace kvx
