/*
 * Supplies the small helpers the step handlers share: values and types as trace text, the width of
 * a text on screen, the error for a variable that is not a date, and the path of the trace log.
 */
#include <cstdio>

#include "files/file_places.h"
#include "script/script_trace.h"
#include "settings/file_lookup.h"
#include "step_handlers.h"

namespace kvx {

std::string TypeLabel(ColumnType type) {
  switch (type) {
    case ColumnType::kShortInt: return "0 (short)";
    case ColumnType::kCurrency: return "1 (currency)";
    case ColumnType::kPercent: return "2 (percent)";
    case ColumnType::kDate: return "3 (date)";
    case ColumnType::kChoice: return "4 (string)";
    case ColumnType::kThreeDigit: return "5 (3-digit)";
    default: return std::to_string(static_cast<int>(type));
  }
}

std::string TraceValue(const ScriptVar& v) {
  if (v.IsDate()) return TraceDate(v.date);
  if (v.IsInteger()) return std::to_string(v.integer);
  return TraceReal(v.real);
}

int SwitchedTextCells(std::string_view text) {
  int cells = 0;
  // Adds 1 for each ordinary character: 'A', the byte 2 and 'B' make 2 cells.
  for (char c : text) cells += !IsAttributeSwitch(c);
  return cells;
}

// Steps are numbered as the script's lines are, blank and comment lines included, so pc serves as
// the line number.
std::string LineText(const ScriptRunState& run) { return std::to_string(run.pc); }

void NotADate(ScriptRunState& run, const ScriptVar& v) {
  run.log.Error("\"" + v.name + "\" is not a date variable, line " + LineText(run) + ".");
}

std::string TracePath() { return JoinPath(SettingsDirectory(), kTraceLogName); }

}  // namespace kvx
