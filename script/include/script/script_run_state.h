// The state of a running script: the program counter and the escape target, the output
// window and the attribute sets, the message line of forms, the trace, and the settings
// as they were when the run began (RESTORE_SETT puts the computational ones back).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "script/script_log.h"
#include "script/script_program.h"
#include "script/script_trace.h"
#include "settings/settings_record.h"
#include "windows/display_kind.h"
#include "windows/text_window.h"

namespace kvx {

struct ScriptLooks {
  std::array<uint8_t, 4> text{};     // normal and the three highlights
  std::array<uint8_t, 4> message{};  // the form's message line
  uint8_t input = 0, output = 0;
  uint8_t current = 0;               // CLS, FRAME and plain output
};

// The looks a run starts with on each display.
ScriptLooks DefaultScriptLooks(DisplayKind look);

struct ScriptRunState {
  ScriptRunState(ScriptProgram& p, ScriptLog& l) : program(p), log(l) {}

  ScriptProgram& program;
  ScriptLog& log;
  int pc = 0;            // the step being executed
  int previous = 0;      // the step executed before it
  int escapeTarget = 0;  // where Esc at a READ or WAIT_KEY goes on
  bool ended = false;    // Esc at a backward jump, or the step budget spent
  long budget = -1;      // steps left before the run stops (fuzzing); -1 for none
  ScriptLooks looks;
  WindowRect window;
  std::string messageLine;
  ScriptTrace trace;
  SettingsRecord settingsAtStart{};
  // A field line's form (for forms run from their own section).
  int formDepth = 0;

  int Last() const { return program.stepCount; }
  ScriptVar* Var(int n) { return program.vars.At(n); }
  bool ErrorsFound() const { return log.ErrorsFound(); }
};

}  // namespace kvx
