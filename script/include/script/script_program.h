// A script as read: its steps, its variables and its forms, made by the parser and run
// by the interpreter. One program per run.
#pragma once
#include <array>
#include <vector>

#include "script/script_form.h"
#include "script/script_steps.h"
#include "script/script_vars.h"

namespace kvx {

struct ScriptProgram {
  std::array<ScriptStep, kMaxSteps + 1> steps{};  // steps[1..stepCount]
  int stepCount = 0;
  VariableTable vars;
  std::vector<FormRecord> forms;  // a FULL_SCREEN_EDIT step's small[0] is its index
  // The repeated line of forms (the last REPEAT_LINE of the script serves every form).
  int repeatLine = 0;
  int repeatCount = 1;

  ScriptStep& Step(int n) { return steps[static_cast<size_t>(n)]; }
  const ScriptStep& Step(int n) const { return steps[static_cast<size_t>(n)]; }
};

}  // namespace kvx
