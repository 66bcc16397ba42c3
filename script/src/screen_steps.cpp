// The steps that talk to the user: questions at the cursor, texts and values written in
// the window, the window, its frame and the colours.
#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "fincore/date_text.h"
#include "fincore/dates.h"
#include "fincore/today.h"
#include "script/expression.h"
#include "step_handlers.h"
#include "text/number_format.h"
#include "windows/edit_line.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"
#include "windows/yes_no.h"
#include "worksheet/number_parse.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

constexpr std::string_view kNumberKeys = "-.0123456789Ee";
constexpr std::string_view kDateKeys = "-/0123456789";

// Both corners belong to the window, so columns 1 to 80 make a width of 80.
int WindowWidth(const ScriptRunState& run) { return run.window.x2 - run.window.x1 + 1; }
int WindowHeight(const ScriptRunState& run) { return run.window.y2 - run.window.y1 + 1; }

// On the bottom line the cursor goes back to column 1 of the same line; nothing scrolls.
void NextLine(ScriptRunState& run) { GotoXY(1, std::min(WhereY() + 1, WindowHeight(run))); }

// Writes a text with the attribute switches at the cursor; "\n" starts a new line.
void WriteSwitched(ScriptRunState& run, std::string_view text) {
  for (;;) {
    // The mark is two characters in the script's text, a backslash and an n, hence the 2 skipped
    // below.
    const size_t nl = text.find("\\n");
    const std::string_view part = text.substr(0, nl);
    const int x = WhereX(), y = WhereY();
    const int cells = WriteSwitchedText(x, y, part, run.looks.text);
    // The cursor stops at the last column: in a window 40 wide, 5 cells written from column 38
    // leave it at 40.
    GotoXY(std::min(x + cells, WindowWidth(run)), y);
    if (nl == std::string_view::npos) return;
    NextLine(run);
    text = text.substr(nl + 2);
  }
}

void WriteOutput(ScriptRunState& run, const std::string& text) {
  const int x = WhereX(), y = WhereY();
  WriteText(x, y, text, run.looks.output);
  GotoXY(std::min(x + static_cast<int>(text.size()), WindowWidth(run)), y);
}

std::string WithoutBlanksAround(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// A real as WRITE shows it: whole numbers plainly, sums of money with cents, small
// fractions as rates.
std::string RealText(double v) {
  if (!IsPresent(v)) return "ERROR";
  const double i = std::round(v);
  // 42 is shown as "42" and 7.25 as a rate, while 75.5 and also a whole 150 are shown as money.
  // The divisor is at least 1, so a value near zero causes no division by zero.
  if (std::fabs(v) >= 100 || std::fabs(i - v) / std::max(std::fabs(i), 1.0) >= 1e-7) {
    const std::string text = std::fabs(v) >= 50 ? FormatCurrency(v, 12, SettingsInForce().commas != 0)
                                                 : FormatPercent(v, 12);
    return WithoutBlanksAround(text);
  }
  return std::to_string(static_cast<long long>(i));
}

CalDate DateOfDayNumber(double v) {
  CalDate d = kEmptyDate;
  // The limit keeps the rounded number within 32 bits; anything beyond it gives the empty date.
  if (IsPresent(v) && std::fabs(v) < 1e7) FromJulian(static_cast<int32_t>(std::lround(v)), d);
  return d;
}

}  // namespace

void ApplyWindow(ScriptRunState& run) {
  SetTextWindow(run.window);
  SetTextAttr(run.looks.current);
}

// Asks at the cursor until the answer can be used, and stores it with the type that was asked for.
// Esc leaves the variable as it was and goes to the escape target.
void ReadStep(ScriptRunState& run, const ScriptStep& s, int& pc) {
  ScriptVar* v = run.Var(s.variable);
  if (v == nullptr) return;
  const bool date = s.code != kReadNumber;
  const int x = WhereX(), y = WhereY();
  // The cursor column counts from the window's edge, so it is turned into a screen column first.
  // In a window of columns 1 to 40 with the cursor at 10, the room is the smaller of 70 and 31. It
  // is never below 1.
  const int room = std::max(1, std::min(80 - (run.window.x1 + x - 1), WindowWidth(run) - x + 1));
  const std::string start = s.code == kReadToday ? DateText(Today()) : std::string();
  for (;;) {
    GotoXY(x, y);
    SetTextAttr(run.looks.input);
    const EditResult r = EditLine(start, room, date ? kDateKeys : kNumberKeys, false);
    SetTextAttr(run.looks.current);
    if (r.end.ch == 27) {
      pc = run.escapeTarget;
      run.trace.Add("User pressed <Esc>");
      return;
    }
    if (date) {
      CalDate d;
      // A date that cannot be read asks again from the same place, with the starting text and not
      // the rejected answer.
      if (!ParseDate(r.text, d, SettingsInForce().centuryYear) || !ValidMonth(d)) continue;
      v->SetDate(d);
    } else {
      const ParsedNumber n = ParseNumber(r.text);
      if (!n.ok || !IsPresent(n.value)) continue;
      v->SetNumber(n.value);
    }
    run.trace.Add(v->name + " type=" + TypeLabel(v->type) + ". -> \"" + r.text + "\" = " + TraceValue(*v));
    return;
  }
}

void WaitKeyStep(ScriptRunState& run, int& pc) {
  // Keys typed ahead are dropped, so the wait needs a key pressed after the step began.
  TheConsole().Flush();
  for (;;) {
    const InputEvent e = TheConsole().ReadEvent();
    if (e.kind != InputEvent::Kind::kKey) continue;
    if (e.key.ch == 27) {
      pc = run.escapeTarget;
      run.trace.Add("User pressed <Esc>");
    }
    return;
  }
}

// Returns 1 for yes, 0 for no and -1 for Esc, the values YesNoBlock tells apart. The cursor moves
// to the next line whatever the answer.
int YesNoStep(ScriptRunState& run, const ScriptStep&) {
  SetTextAttr(run.looks.input);
  const YesNo answer = ReadYesNoKey(true);
  SetTextAttr(run.looks.current);
  NextLine(run);
  switch (answer) {
    case YesNo::kYes: run.trace.Add("User chooses Y=TRUE"); return 1;
    case YesNo::kNo: run.trace.Add("User chooses N=FALSE"); return 0;
    case YesNo::kEsc: break;
  }
  run.trace.Add("User chooses <Esc>=Esc");
  return -1;
}

void WriteTextStep(ScriptRunState& run, const ScriptStep& s) { WriteSwitched(run, s.text); }

// The step decides the form, not the variable's type: WRITE_DATE reads a number as a day number,
// and WRITE_INT turns a date into one. A value that is not present, or cannot be shown so, is
// written as "ERROR".
void WriteVariableStep(ScriptRunState& run, const ScriptStep& s) {
  const ScriptVar* v = run.Var(s.variable);
  if (v == nullptr) return;
  std::string text;
  if (s.code == kWriteDate) {
    const CalDate d = v->IsDate() ? v->date : DateOfDayNumber(v->IsInteger() ? v->integer : v->real);
    text = ValidMonth(d) ? DateText(d) : "ERROR";
  } else if (s.code == kWriteInt) {
    const double n = v->IsDate() ? (ValidMonth(v->date) ? Julian(v->date) : kScriptEmpty)
                                 : (v->IsInteger() ? v->integer : v->real);
    // The bound keeps llround within the range of its result.
    text = IsPresent(n) && std::fabs(n) < 1e15 ? std::to_string(std::llround(n)) : "ERROR";
  } else if (v->IsDate()) {
    text = ValidMonth(v->date) ? DateText(v->date) : "ERROR";
  } else if (v->IsInteger()) {
    text = IsPresent(v->integer) ? std::to_string(v->integer) : "ERROR";
  } else {
    text = RealText(v->real);
  }
  WriteOutput(run, text);
  run.trace.Add("Output " + v->name + " = " + text);
}

void CenterStep(ScriptRunState& run, const ScriptStep& s) {
  const int length = SwitchedTextCells(s.text);
  const int left = run.window.x1 - 1, right = run.window.x2 - 1;
  // Worked out in screen columns and made relative to the window below. In a window of columns 11
  // to 50, ten cells give (10 + 49 - 10) / 2 + 1 = 25, which is column 15 of the window. A text
  // wider than the window starts at its left edge.
  const int column = std::max(run.window.x1, (left + right - length) / 2 + 1);
  const int y = WhereY();
  WriteSwitchedText(column - run.window.x1 + 1, y, s.text, run.looks.text);
  NextLine(run);
}

void CursorToStep(ScriptRunState& run, const ScriptStep& s) {
  // A column or row without a usable value counts as 1, and one outside the window is brought to
  // its nearest edge.
  const int x = RoundedOr(EvaluateExpression(s.cell.column, run.program.vars), 1);
  const int y = RoundedOr(EvaluateExpression(s.cell.row, run.program.vars), 1);
  GotoXY(std::clamp(x, 1, WindowWidth(run)), std::clamp(y, 1, WindowHeight(run)));
}

void WindowStep(ScriptRunState& run, const ScriptStep& s) {
  run.window = WindowRect{s.small[0], s.small[1], s.small[2], s.small[3]};
  ApplyWindow(run);
}

// Drawn in screen coordinates on the window's own outermost rows and columns. The window is not
// made smaller, so a text written at column 1 afterwards lands on the frame.
void FrameStep(ScriptRunState& run) {
  CellBuffer& b = TheConsole().Buffer();
  const WindowRect& w = run.window;
  const uint8_t a = run.looks.current;
  b.Fill(w.y1, w.x1 + 1, w.y1, w.x2 - 1, kFrameHorizontal, a);
  b.Fill(w.y2, w.x1 + 1, w.y2, w.x2 - 1, kFrameHorizontal, a);
  b.Fill(w.y1 + 1, w.x1, w.y2 - 1, w.x1, kFrameVertical, a);
  b.Fill(w.y1 + 1, w.x2, w.y2 - 1, w.x2, kFrameVertical, a);
  b.Fill(w.y1, w.x1, w.y1, w.x1, kFrameTopLeft, a);
  b.Fill(w.y1, w.x2, w.y1, w.x2, kFrameTopRight, a);
  b.Fill(w.y2, w.x1, w.y2, w.x1, kFrameBottomLeft, a);
  b.Fill(w.y2, w.x2, w.y2, w.x2, kFrameBottomRight, a);
}

void ColourStep(ScriptRunState& run, const ScriptStep& s) {
  const DisplayKind look = CurrentDisplayKind();
  // A group left without colours keeps the attribute it had, so a script can change the third one
  // alone.
  auto set = [&](std::array<uint8_t, 4>& attrs) {
    for (int g = 0; g < s.colourCount && g < 4; ++g)
      if (s.colours[static_cast<size_t>(g)].count > 0)
        attrs[static_cast<size_t>(g)] = s.colours[static_cast<size_t>(g)].Resolve(look);
  };
  switch (s.code) {
    case kTextColors: set(run.looks.text); break;
    case kMessageColors: set(run.looks.message); break;
    // Stored for later: ReadStep and YesNoStep set the input colour when they ask. The default
    // case below changes the colour in use at once.
    case kInputColors: run.looks.input = s.colours[0].Resolve(look); break;
    case kOutputColor: run.looks.output = s.colours[0].Resolve(look); break;
    default:
      run.looks.current = s.colours[0].Resolve(look);
      SetTextAttr(run.looks.current);
      break;
  }
}

}  // namespace kvx
