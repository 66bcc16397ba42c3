#include "calculator/run_calculator.h"

#include <string>

#include "console/console.h"
#include "fincore/today.h"
#include "text/text_format.h"
#include "windows/attributes.h"
#include "windows/edit_line.h"
#include "windows/frame_draw.h"
#include "windows/key_codes.h"
#include "windows/text_window.h"
#include "windows/window_stack.h"
#include "worksheet/topic_help.h"

namespace kvx {

namespace {

constexpr AttrPair kWindowLook{0x30, 0x70};
constexpr AttrPair kMemoryLook{0x70, 0x07};
constexpr AttrPair kKeyHelpLook{0x7E, 0x70};
constexpr int kLeft = 64, kTop = 11, kRight = 79, kBottom = 24;
constexpr int kWidth = kRight - kLeft + 1;
constexpr int kMemoryRow = 2, kFirstTapeRow = 3;  // rows inside the window
constexpr int kEntryColumn = 4;
// Row 25 left of the window's bottom border.
constexpr int kKeyHelpWidth = kLeft - 2;
constexpr std::string_view kKeyHelp = " F1\xF9Help   + - * / ^   Esc\xF9" "Exit";
constexpr std::string_view kNumberKeys = "0123456789.";

void DrawMemory(const CalcValue& memory) {
  const uint8_t attr = Pick(kWindowLook);
  WriteText(1, kMemoryRow, " M=", attr);
  const std::string value = memory.value == 0.0 ? Blanks(kCalcEntryWidth) : CalcValueText(memory);
  WriteText(4, kMemoryRow, value, Pick(kMemoryLook));
  WriteText(4 + kCalcEntryWidth, kMemoryRow, Blanks(kWidth - 3 - kCalcEntryWidth), attr);
}

// Redraws the tape; the cursor ends where the entry line takes its digits.
void DrawTape(const AddingMachine& machine) {
  const std::vector<std::string>& tape = machine.Tape();
  for (int i = 0; i < kTapeRows; ++i) {
    const std::string line = i < static_cast<int>(tape.size()) ? tape[static_cast<size_t>(i)] : "";
    WriteText(1, kFirstTapeRow + i, PadRight(line, kWidth).substr(0, kWidth), Pick(kWindowLook));
  }
  GotoXY(kEntryColumn, kFirstTapeRow + static_cast<int>(tape.size()) - 1);
}

struct Entry {
  std::string typed;
  char key = '=';
};

// The text and terminator of the line editor's calculator mode as one entry.
Entry EntryOf(const EditResult& r) {
  Entry e{r.text, static_cast<char>(r.end.ch)};
  if (e.typed == "M" || e.typed == "R" || e.typed == "T") {
    e.key = e.typed[0];
    e.typed.clear();
  } else if (!e.typed.empty() && e.typed.back() == e.key) {
    e.typed.pop_back();  // the operator that ended the entry
  } else if (!e.typed.empty() && e.typed.back() == '%') {
    e.key = '%';
  }
  return e;
}

}  // namespace

void RunCalculator(CalcValue& accumulator, CalcValue& memory) {
  const uint8_t attr = Pick(kWindowLook);
  SetTextAttr(attr);
  if (!OpenWindow(kLeft, kTop, kRight, kBottom)) {
    CloseWindow();
    return;
  }
  DrawFrame(attr);
  TheConsole().Buffer().PutText(kScreenRows, 1, PadRight(kKeyHelp, kKeyHelpWidth), Pick(kKeyHelpLook));
  WriteText(1, 1, kCalculatorTitle, attr);
  AddingMachine machine(accumulator, memory);
  DrawMemory(machine.Memory());
  DrawTape(machine);
  std::string carried;  // digits keyed before F1 or another function key
  for (;;) {
    const EditResult r =
        EditLine(std::string(kCalculatorModeText) + carried, kCalcEntryWidth, kNumberKeys, false);
    carried.clear();
    if (r.end == kKeyEsc) break;
    if (r.end.ch == 0) {
      // Only help is a function key here; the digits keyed so far stay on the line.
      if (r.end == FunctionKey(1)) ShowTopicHelp(kCalculatorHelpTopic, HelpWindow::kCalculator);
      carried = r.text;
      DrawTape(machine);
      continue;
    }
    const Entry e = EntryOf(r);
    const CalcValue before = machine.Memory();
    machine.Enter(e.typed, e.key, Today());
    if (!(machine.Memory() == before)) DrawMemory(machine.Memory());
    DrawTape(machine);
  }
  accumulator = machine.Accumulator();
  memory = machine.Memory();
  CloseWindow();
}

}  // namespace kvx
