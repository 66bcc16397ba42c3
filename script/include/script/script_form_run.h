// A script's fill-in form at run time (FULL_SCREEN_EDIT): painted, filled in by the user,
// calculated with C as often as wanted, left with F10 or Esc. Execution goes on after the
// form's END.
#pragma once
#include "script/script_run_state.h"

namespace kvx {

void RunFormStep(ScriptRunState& run, const ScriptStep& step, int& pc);

}  // namespace kvx
