// The step handlers by family, shared by the interpreter's files.
#pragma once
#include <string>
#include <string_view>

#include "script/script_run_state.h"

namespace kvx {

// Cells (cell_steps.cpp).
void PutStep(ScriptRunState& run, const ScriptStep& s);
void GetStep(ScriptRunState& run, const ScriptStep& s);
void BlankStep(ScriptRunState& run, const ScriptStep& s);

// The screen and the user (screen_steps.cpp).
void ReadStep(ScriptRunState& run, const ScriptStep& s, int& pc);
void WaitKeyStep(ScriptRunState& run, int& pc);
// The answer of a yes/no step: 1 yes, 0 no, -1 Esc (the run then ends).
int YesNoStep(ScriptRunState& run, const ScriptStep& s);
void WriteTextStep(ScriptRunState& run, const ScriptStep& s);
void WriteVariableStep(ScriptRunState& run, const ScriptStep& s);
void CenterStep(ScriptRunState& run, const ScriptStep& s);
void CursorToStep(ScriptRunState& run, const ScriptStep& s);
void WindowStep(ScriptRunState& run, const ScriptStep& s);
void FrameStep(ScriptRunState& run);
void ColourStep(ScriptRunState& run, const ScriptStep& s);
// The run's window and looks in force on the console.
void ApplyWindow(ScriptRunState& run);

// Worksheets, settings and life tables (calc_steps.cpp).
void CalcStep(ScriptRunState& run, const ScriptStep& s);
void ClearStep(ScriptRunState& run, const ScriptStep& s);
void SettingsStep(ScriptRunState& run, const ScriptStep& s);
void RestoreSettingsStep(ScriptRunState& run);
void LifeCalcStep(ScriptRunState& run, const ScriptStep& s);

// The characters 1, 2 and 3 in a text switch its attribute and take no cell.
inline bool IsAttributeSwitch(char c) { return c >= 1 && c <= 3; }
int SwitchedTextCells(std::string_view text);

// Shared: the text of a value for the trace, the "not a date" error.
std::string TraceValue(const ScriptVar& v);
std::string TypeLabel(ColumnType type);
void NotADate(ScriptRunState& run, const ScriptVar& v);
std::string LineText(const ScriptRunState& run);
std::string TracePath();

}  // namespace kvx
