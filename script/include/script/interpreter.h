// Executing a script's steps. ExecuteStep runs one step and may move the program counter
// (jumps, loops, Esc); RunSteps runs the program from its first step until the counter
// passes the last one or a step logs an error, the worksheets knowing meanwhile that a
// script is running (they then paint nothing). Everything a step shows goes through the
// windows and the reporter in force, so a run works on the headless console.
#pragma once
#include "script/script_run_state.h"

namespace kvx {

inline constexpr std::string_view kReturnToScriptText = "Any key to return to script...";

// The looks, window and escape target a run starts with.
void StartRun(ScriptRunState& run);
void ExecuteStep(ScriptRunState& run, int& pc);
void RunSteps(ScriptRunState& run);

}  // namespace kvx
