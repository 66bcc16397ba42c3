// Fill-in forms: painting a 24-line form, and one C on the several-terms loan form with
// its line repeated on 18 rows, each row running the amortization screen's calculation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "script/interpreter.h"
#include "script/script_parser.h"
#include "shell/screen_registry.h"
#include "windows/window_stack.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

// Answers the form with its keys, then Esc for ever.
class FormKeys : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    // "\x02" stands for Down, an extended key.
    if (next >= keys.size()) e.key = KeyCode{27, 1};
    else if (keys[next] == '\x02') e.key = KeyCode{0, 80};
    else e.key = KeyCode{static_cast<uint8_t>(keys[next]), 0};
    ++next;
    return e;
  }
  bool EventWaiting() override { return false; }
  std::string keys;
  size_t next = 0;
};

std::string LoanForm(int rows) {
  std::string s = "; Loan payments\nREPEAT_LINE 4 " + std::to_string(rows) +
                  "\nFULL_SCREEN_EDIT\nVAR_LIST\n1 AMOUNT = CURRENCY INPUT 12 1 99999999\n"
                  "2 RATE = PCT INPUT 7 0 40\n3 TERM = INT INPUT 3 0 999\n4 PMT = CURRENCY OUTPUT 12\nEND\n"
                  "PAINTING\n Amount [1]\n Rate   [2]\n Payments   Monthly payment\n [3]        [4]\nEND\n"
                  "SPECIAL\nEND\nCALC_SPEC\nIF TERM > 0\nKV_CLEAR A\nPUT_NUMBER AMOUNT 50 1\nPUT_DATE TODAY_ 51 1\n"
                  "PUT_NUMBER RATE 52 1\nPUT_NUMBER TERM 54 1\nCALC A\nGET_NUMBER PMT 57 1\nEND\nEND\nEND\n";
  return s;
}

std::string TallForm() {
  std::string s = "; Tall\nFULL_SCREEN_EDIT\nVAR_LIST\n";
  for (int i = 1; i <= 24; ++i) s += std::to_string(i) + " V" + std::to_string(i) + " = CURRENCY INPUT 12\n";
  s += "END\nPAINTING\n";
  for (int i = 1; i <= 24; ++i) s += " Line " + std::to_string(i) + " \x01value\x01 [" + std::to_string(i) + "]  \xB3 note\n";
  return s + "END\nEND\n";
}

struct FormBench {
  FormBench() {
    previous = InstallConsole(&con);
    RegisterAllScreens();
    ResetSettingsInForce();
    SettingsInForce().networkPath.Set("/tmp/");
  }
  ~FormBench() { InstallConsole(previous); }
  void Run(const std::string& text, const std::string& keys) {
    ResetCellStore();
    ResetWindowStack();
    con.keys = keys;
    con.next = 0;
    auto program = std::make_unique<ScriptProgram>();
    ScriptLog log;
    ParseScriptText(text, *program, log);
    ScriptRunState run(*program, log);
    RunSteps(run);
    ResetCalcFlags();
  }
  FormKeys con;
  Console* previous = nullptr;
  RecordingReporter reporter;
  ScopedReporter scoped{&reporter};
};

void BM_PaintTallForm(benchmark::State& state) {
  FormBench b;
  const std::string text = TallForm();
  for (auto _ : state) b.Run(text, "");
}
BENCHMARK(BM_PaintTallForm)->Unit(benchmark::kMicrosecond);

// The form with 18 terms typed; state.range(0) 1 presses C once, 0 only paints it (the
// difference is the cost of the key).
void BM_LoanFormEighteenRows(benchmark::State& state) {
  FormBench b;
  const std::string text = LoanForm(18);
  std::string keys = "243400\t5.25\t";
  for (int i = 0; i < 18; ++i) keys += std::to_string(120 + 12 * i) + (i < 17 ? "\x02" : "");
  std::string typed = keys;
  if (state.range(0) != 0) typed += "C";
  for (auto _ : state) b.Run(text, typed);
}
BENCHMARK(BM_LoanFormEighteenRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kvx
