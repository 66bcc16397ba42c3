// Calculation scripts: reading a 255-line script that uses every command, evaluating an
// 80-character expression and a date expression, and a loop of PUT, CALC A and GET run
// 1,000 times headless, without and with the trace.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/headless_console.h"
#include "fincore/calc_flags.h"
#include "fincore/recording_reporter.h"
#include "script/expression.h"
#include "script/interpreter.h"
#include "script/script_parser.h"
#include "shell/screen_registry.h"
#include "windows/window_stack.h"
#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {
namespace {

// Every command once, then assignments and writes up to 255 lines.
std::string EveryCommandScript() {
  // The FOR opened here stays open across the commands after it, form included; the END just
  // before LABEL 9 closes it, so a block added in between needs its own END.
  std::string s =
      "; Every command\n"
      "ESCAPE_TO 9\nREAD_NUMBER A\nREAD_DATE D\nREAD_TODAY T\nWAIT_KEY\nPUT_NUMBER A 50 1\n"
      "PUT_DATE D 51 1\nPUT_STRING \"x\" 108 1\nBLANK 57 1\nGET_NUMBER P 57 1\nGET_DATE Q 53 1\n"
      "ADD_DAYS D 30\nADD_MONTHS D 2\nMONTHS_BTWN D T M\nMESSAGE_COLORS 112 . 79\nMESSAGE \"m\"\n"
      "FOR I = 1 TO 10 STEP 2\nIF A > 1\nELSE\nEND\nWHILE A < 1\nEND\nIF YN\nEND\nWHILE NOT YN\nEND\n"
      "GOTO 9\nCOLOR 7 14 30\nTEXT_COLORS 7 . 15\nINPUT_COLORS 31\nOUTPUT_COLOR 30\nCALC A X A\n"
      "KV_SCREEN M A\nQUERY_SCREEN\nLIFE_CALC L \"MALE\" D T\nLIFE_CALC_2 L \"MALE\" D \"FEMALE\" D T\n"
      "KV_CLEAR P X\nKV_RESTORE\nSETTINGS 365 USA\nRESTORE_SETTINGS\nCLS\nCLREOL\nWRITE \"t\"\n"
      "WRITE_INT A\nWRITE_DATE D\nCENTER \"c\"\nCURSOR_TO 2, 3\nWINDOW 1 1 80 25\nFRAME\nTRON\nTROFF\n"
      "REPEAT_LINE 6 4\nFULL_SCREEN_EDIT\nVAR_LIST\n1 X = CURRENCY INPUT 12 0 1000\nEND\nPAINTING\n"
      " [1]\nEND\nCALC_SPEC\nY = X*2\nEND\nSPECIAL\nX = 1\nEND\nEND\nEND\nLABEL 9\n";
  int lines = 0;
  for (char c : s) lines += c == '\n';
  // The count goes on from the lines already there: 69 newlines above, so i runs from 69 to 254
  // and adds 186 lines, the first a WRITE because 69 is odd.
  for (int i = lines; i < 255; ++i) s += (i % 2 == 0 ? "X = (A+2)*3-1/4\n" : "WRITE X\n");
  return s;
}

// The text is built once, outside the timing, and its steps are parsed but not run, so WAIT_KEY
// and the READ commands wait for nothing.
void BM_ParseEveryCommand(benchmark::State& state) {
  RecordingReporter reporter;
  ScopedReporter scoped(&reporter);
  const std::string text = EveryCommandScript();
  for (auto _ : state) {
    // A new program and log on each pass keep steps from piling up; allocating and freeing them is
    // part of the measured time.
    auto program = std::make_unique<ScriptProgram>();
    ScriptLog log;
    ParseScriptText(text, *program, log);
    benchmark::DoNotOptimize(program->stepCount);
  }
}
BENCHMARK(BM_ParseEveryCommand)->Unit(benchmark::kMicrosecond);

struct Vars {
  Vars() {
    vars.At(vars.FindOrCreate("AMOUNT", {}))->SetNumber(243400);
    vars.At(vars.FindOrCreate("RATE", {}))->SetNumber(5.25);
    vars.At(vars.FindOrCreate("TERM", {}))->SetNumber(348);
    vars.At(vars.FindOrCreate("D", {}))->SetDate(MakeDate(2024, 6, 15));
  }
  VariableTable vars;
};

void BM_NumericExpression80(benchmark::State& state) {
  const Vars v;
  // With the values in Vars no divisor is zero: 1-(1+5.25/1200)*2 is about -1.009 and TERM is 348.
  const std::string text = "(AMOUNT*RATE/1200)/(1-(1+RATE/1200)*2)+TERM*12-(AMOUNT/TERM)*(RATE+1.5)/4+D.Y*3";
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateExpression(text, v.vars));
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_NumericExpression80);

void BM_DateExpression(benchmark::State& state) {
  const Vars v;
  for (auto _ : state) {
    CalDate d = MakeDate(1900, 1, 1);
    benchmark::DoNotOptimize(EvaluateDateExpression("D+30,6,1", d, v.vars));
  }
}
BENCHMARK(BM_DateExpression);

// PUT, CALC A and GET a thousand times; state.range(0) 1 runs it with TRON.
void BM_CalcLoop(benchmark::State& state) {
  HeadlessConsole con;
  // Converted to size_t, -1 is the largest value, which in effect lifts the limit.
  con.maxReadsAfterEmpty = static_cast<size_t>(-1);
  Console* previous = InstallConsole(&con);
  RecordingReporter reporter;
  ScopedReporter scoped(&reporter);
  RegisterAllScreens();
  ResetSettingsInForce();
  SettingsInForce().networkPath.Set("/tmp/");
  // T runs from 241 to 1240 as N counts up, so CALC A gets a different input on each turn of the
  // loop.
  const std::string text = std::string("; loop\n") + (state.range(0) != 0 ? "TRON\n" : "") +
                           "A = 243400\nR = 5.25\nD = 5,1,2026\nFOR N = 1 TO 1000\nPUT_NUMBER A 50 1\n"
                           "PUT_DATE D 51 1\nPUT_NUMBER R 52 1\nT = 240+N\nPUT_NUMBER T 54 1\nCALC A\n"
                           "GET_NUMBER P 57 1\nEND\n";
  for (auto _ : state) {
    // Cells and windows left by the pass before are cleared first, so that every pass starts
    // alike.
    ResetCellStore();
    ResetWindowStack();
    auto program = std::make_unique<ScriptProgram>();
    ScriptLog log;
    ParseScriptText(text, *program, log);
    ScriptRunState run(*program, log);
    RunSteps(run);
    ResetCalcFlags();
    benchmark::DoNotOptimize(program->vars.Count());
  }
  // The rate is 1000 turns per iteration, inverted to seconds per turn: an iteration of 20 ms
  // gives 0.02/1000, or 20 microseconds. Parsing and the resets are included, and the 1000 must
  // match the bound of the script's FOR.
  state.counters["per_pass_us"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  // con is a local, so the earlier console has to be back in place before con is destroyed on
  // return.
  InstallConsole(previous);
}
BENCHMARK(BM_CalcLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvx
