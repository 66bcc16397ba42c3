// The steps that move values between variables and worksheet cells. A cell takes what
// typing would give it: a percent goes in as the rate text a user types, an empty value
// empties the cell, and a row or column the block cannot hold is an error, never a write
// quietly dropped. Percent values travel as the percentage a user sees (5.25).
#include <cmath>

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "script/expression.h"
#include "step_handlers.h"
#include "text/number_format.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_entry.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/number_parse.h"
#include "worksheet/single_results.h"

namespace kvx {

namespace {

// The defaults name no cell: column and row 0 are refused by Holds.
struct CellPlace {
  int column = 0, row = 0;
  BlockId block = 0;
  ColumnType type = ColumnType::kNone;
};

// The operands are evaluated when the step runs, so a column or row may be a variable. Values are
// rounded (2.6 gives 3), and a blank operand gives 0. The place is not yet checked; Holds must
// pass it before a cell is touched.
CellPlace PlaceOf(ScriptRunState& run, const ScriptStep& s) {
  CellPlace p;
  p.column = RoundedOr(EvaluateOperand(s.cell.column, run.program.vars), 0);
  p.row = RoundedOr(EvaluateOperand(s.cell.row, run.program.vars), 0);
  p.block = BlockOfColumn(p.column);
  p.type = ColumnInfo(p.column).type;
  return p;
}

// A column of a screen and a row its block can hold.
bool Holds(const CellPlace& p) {
  // The plain ranges are tested first and the block's capacity last, once the block is known to be
  // a usable one. kMaxLines is the general limit, and a block may hold fewer rows.
  if (p.column < 1 || p.column > kColumnCount || p.row < 1 || p.row > kMaxLines) return false;
  if (p.block == 0 || p.block == kReservedBlock || !IsColumn(p.column)) return false;
  return p.row <= BlockInfo(p.block).capacity;
}

// The log names only the script line; the offending numbers go to the trace. Returning void lets a
// step report and leave in one statement.
void BadPlace(ScriptRunState& run, const CellPlace& p) {
  run.log.Error("Bad column or row number in KVX file, line " + LineText(run) + ".");
  run.trace.Add("Bad  col or row number: " + std::to_string(p.column) + "," + std::to_string(p.row));
}

void TypeConflict(ScriptRunState& run, const CellPlace& p) {
  run.log.Error("Data type conflict in KVX file, line " + LineText(run) + ".");
  run.trace.Add("Data type conflict: col=" + std::to_string(p.column));
}

void EmptySource(ScriptRunState& run, const std::string& col, const std::string& row) {
  run.log.Error("Data source for assignment is an empty cell, line " + LineText(run) + ".");
  run.trace.Add("Col=" + col + " i=" + row + " is empty.");
}

bool IntegerColumn(ColumnType t) { return t == ColumnType::kShortInt || t == ColumnType::kThreeDigit; }

// The value into the cell as a typed entry would put it; false when the cell refused it.
bool PutValue(const CellPlace& p, const ScriptVar& v) {
  // An integer variable keeps its value in `integer`, any other number in `real`; reading the
  // wrong member would give a stale value.
  const double value = v.IsInteger() ? v.integer : v.real;
  // The empty, error and second marks are codes held in ordinary doubles, so they empty the cell
  // here and never reach it as amounts.
  if (!IsPresent(value) || value == kScriptSecondMark) return ClearCell(p.block, p.row, p.column);
  if (p.type == ColumnType::kPercent) {
    // Goes through the text entry so that 5.25 is taken as 5.25 percent, as when typed; GetStep
    // reads it back from the cell's text at the same width.
    const std::string text = FormatPercent(value, 12);
    return !EntryFailed(AcceptEntry(p.block, p.row, p.column, text));
  }
  const double stored = IntegerColumn(p.type) ? std::round(value) : value;
  // Tested after rounding: 32767.4 becomes 32767 and is accepted, 32767.5 becomes 32768 and is
  // refused. The negated comparison also refuses a NaN, for which every comparison is false.
  if (IntegerColumn(p.type) && !(std::fabs(stored) <= 32767)) return false;
  if (!WriteNumber(p.row, p.column, CellState::kInput, stored)) return false;
  ClearAlternatives(p.block, p.row, p.column);
  return true;
}

// A date that is open or not in the calendar, such as 31 April, empties the cell and is no type
// conflict. The month is tested first because the number of days depends on it.
bool PutDate(const CellPlace& p, const ScriptVar& v) {
  if (!ValidMonth(v.date) || IsOpenDate(v.date) || v.date.day < 1 || v.date.day > DaysInMonth(v.date))
    return ClearCell(p.block, p.row, p.column);
  if (!WriteDate(p.row, p.column, CellState::kInput, v.date)) return false;
  ClearAlternatives(p.block, p.row, p.column);
  return true;
}

}  // namespace

// Checks run from type to place to row, and nothing is written until all have passed. Only a
// string step may go on without a variable, so later uses of `v` are guarded by the step code.
void PutStep(ScriptRunState& run, const ScriptStep& s) {
  const CellPlace p = PlaceOf(run, s);
  const ScriptVar* v = run.Var(s.cell.variable);
  if (s.code != kPutString && v == nullptr) return;
  // A failed calculation leaves the stop flag set, which would swallow this write.
  ResetCalcFlags();
  // Dates go only to date columns and numbers only to others. A column with no type is left for
  // Holds to report as a bad place.
  if (s.code != kPutString && p.type != ColumnType::kNone && v->IsDate() != (p.type == ColumnType::kDate))
    return TypeConflict(run, p);
  if (!Holds(p)) return BadPlace(run, p);
  // Choice and text columns can be filled only by a string step, through the typed entry.
  if (s.code == kPutNumber && (p.type == ColumnType::kChoice || p.type == ColumnType::kText))
    return TypeConflict(run, p);
  // The row must exist before it can be written; one that cannot be made is reported as a bad
  // place.
  if (!EnsureLines(p.block, p.row)) return BadPlace(run, p);
  bool stored;
  std::string shown;
  if (s.code == kPutString) {
    stored = !EntryFailed(AcceptEntry(p.block, p.row, p.column, s.cell.text));
    shown = "\"" + s.cell.text + "\"";
  } else if (s.code == kPutDate) {
    stored = PutDate(p, *v);
    shown = TraceDate(v->date);
  } else {
    stored = PutValue(p, *v);
    shown = TraceValue(*v);
  }
  ResetCalcFlags();
  // Any refusal by the cell ends here, including an integer beyond 32767, so this message covers
  // more than a mismatch of types.
  if (!stored) return TypeConflict(run, p);
  const std::string name = s.code == kPutString ? std::string() : v->name;
  run.trace.Add(name + " to col " + std::to_string(p.column) + " row " + std::to_string(p.row) + " -> " + shown);
}

void GetStep(ScriptRunState& run, const ScriptStep& s) {
  const CellPlace p = PlaceOf(run, s);
  ScriptVar* v = run.Var(s.cell.variable);
  if (v == nullptr) return;
  const std::string col = std::to_string(p.column), row = std::to_string(p.row);
  // Columns of the reserved block stand for single results and not cells, so they skip Holds and
  // the row plays no part in finding the value. They are numbers, hence no date step.
  if (p.block == kReservedBlock) {
    const std::optional<double> result = IsSingleResultColumn(p.column) ? SingleResult(p.column) : std::nullopt;
    if (!IsSingleResultColumn(p.column) || s.code == kGetDate) {
      run.log.Error("Cannot retrieve data from row " + row + ", col " + col + " at step " + LineText(run) + ".");
      return;
    }
    if (!result) return EmptySource(run, col, row);
    v->type = ColumnType::kCurrency;
    v->real = *result;
  } else {
    if (!Holds(p)) return BadPlace(run, p);
    const Cell* cell = FindCell(p.block, p.row, p.column);
    if (cell == nullptr || ReadDisplayState(p.block, p.row, p.column) == CellState::kEmpty)
      return EmptySource(run, col, row);
    // The first test refuses both mismatches, a date column read as a number and a number column
    // read as a date.
    if ((p.type == ColumnType::kDate) != (s.code == kGetDate) || p.type == ColumnType::kChoice ||
        p.type == ColumnType::kText) {
      run.log.Error("Data type conflict in KVX file, line " + LineText(run) + ".");
      run.trace.Add("Col=" + col + " is wrong type.");
      return;
    }
    if (p.type == ColumnType::kDate) {
      v->SetDate(ReadDate(p.block, p.row, p.column).date);
    } else if (IntegerColumn(p.type)) {
      // SetNumber stores by the variable's own type, so an integer variable stays one. The percent
      // and currency branches below set the type outright.
      v->SetNumber(ReadNumber(p.block, p.row, p.column).value);
    } else if (p.type == ColumnType::kPercent) {
      v->type = ColumnType::kPercent;
      v->real = ParseNumberOrEmpty(CellText(p.row, p.column, 12).text);
    } else {
      v->type = ColumnType::kCurrency;
      v->real = ReadNumber(p.block, p.row, p.column).value;
    }
  }
  run.trace.Add(v->name + " fr col " + col + " row " + row + " -> " + TraceValue(*v));
}

// Unlike PutStep it never asks for the row to be made, since there is nothing to store.
void BlankStep(ScriptRunState& run, const ScriptStep& s) {
  const CellPlace p = PlaceOf(run, s);
  ResetCalcFlags();
  if (!Holds(p)) return BadPlace(run, p);
  ClearCell(p.block, p.row, p.column);
  char buf[64];
  // Fixed widths keep the trace in columns: block 3, row 12, column 45 give " 3 12 45".
  std::snprintf(buf, sizeof buf, "%2d%3d%3d", p.block, p.row, p.column);
  run.trace.Add(buf);
}

}  // namespace kvx
