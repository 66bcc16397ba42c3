/*
 * Carries the present value screen between its worksheet cells and the PvProblem records that the
 * calculation works on. Tidying removes blank lines, reading copies cells into records with their
 * states, and writing puts back just the fields marked as changed. Each record keeps its worksheet
 * line number, which ties it to its cells, so lines must not be deleted between reading and
 * writing. Line codes travel separately, through a work field of the line records. SeedRateList
 * fills the variable-rate layout from the held fixed-rate lines.
 */
#include "present_value/present_value_cells.h"

#include "fincore/calc_flags.h"
#include "fincore/dates.h"
#include "worksheet/cell_access.h"
#include "worksheet/cell_store.h"
#include "worksheet/line_ops.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// The slot of workInt that StorePresentValueCodes fills and PresentValueLineCode reads; both must
// use the same one.
constexpr int kCodeField = 0;

const Cell* At(BlockId block, int line, ColumnId column) { return FindCell(block, line, column); }

CellState StateOf(BlockId block, int line, ColumnId column) {
  const Cell* c = At(block, line, column);
  return c != nullptr ? c->state : CellState::kEmpty;
}

// An empty or absent cell gives the default record, so a number left behind in an empty cell is
// not picked up. The changed flag starts false, which keeps a value that was merely read from
// being written back.
PvNumber Number(BlockId block, int line, ColumnId column) {
  PvNumber n;
  if (const Cell* c = At(block, line, column); c != nullptr && c->state != CellState::kEmpty) {
    n.value = c->number;
    n.state = c->state;
  }
  return n;
}

PvDate Date(BlockId block, int line, ColumnId column) {
  PvDate d;
  if (const Cell* c = At(block, line, column); c != nullptr && c->state != CellState::kEmpty) {
    d.date = c->date;
    d.state = c->state;
  }
  return d;
}

bool Present(BlockId block, int line, ColumnId column) { return StateOf(block, line, column) != CellState::kEmpty; }
bool Typed(BlockId block, int line, ColumnId column) { return IsGiven(StateOf(block, line, column)); }

LifeCode LifeOf(BlockId block, int line) {
  const LineRecord* r = FindLine(block, line);
  return LifeCodeFromByte(r != nullptr ? r->mark : 1);
}

bool SingleEmpty(int line) {
  return !Present(kPvSingleBlock, line, kPvDate) && !Present(kPvSingleBlock, line, kPvAmount) &&
         !Present(kPvSingleBlock, line, kPvValue);
}
// Frequency and COLA are not looked at: a line holding nothing but those two counts as empty and
// is deleted by the tidying.
bool StreamEmpty(int line) {
  for (ColumnId c : {kPvFrom, kPvThrough, kPvStreamAmount, kPvStreamValue})
    if (Present(kPvStreamBlock, line, c)) return false;
  return true;
}
// Stricter than the two tests above: a cell must pass IsGiven, not just be non-empty, to keep its
// line from counting as empty.
bool ValuationEmpty(int line) {
  return !Typed(kPvValuationBlock, line, kPvAsOf) && !Typed(kPvValuationBlock, line, kPvTrueRate) &&
         !Typed(kPvValuationBlock, line, kPvLineValue);
}

void WriteNumberField(const PvNumber& n, int line, ColumnId column) {
  if (n.changed) WriteNumber(line, column, n.state, n.value);
}
void WriteDateField(const PvDate& d, int line, ColumnId column) {
  if (d.changed) WriteDate(line, column, d.state, d.date);
}

}  // namespace

void TidyPresentValueLines() {
  if (!VariantOn(kPVL)) {
    // Empty valuation lines go below the filled ones (the block always keeps three).
    const int n = LineCount(kPvValuationBlock);
    for (int line = n - 1; line >= 1; --line) {
      if (!ValuationEmpty(line)) continue;
      bool filledBelow = false;
      for (int below = line + 1; below <= n; ++below) filledBelow = filledBelow || !ValuationEmpty(below);
      if (filledBelow) DeleteLine(kPvValuationBlock, line);
    }
  }
  for (int line = LineCount(kPvStreamBlock); line >= 1; --line)
    if (StreamEmpty(line)) DeleteLine(kPvStreamBlock, line);
  // Starts one above the last line, so the last single payment line stays even when empty, while
  // the stream loop above may delete its last line.
  for (int line = LineCount(kPvSingleBlock) - 1; line >= 1; --line)
    if (SingleEmpty(line)) DeleteLine(kPvSingleBlock, line);
}

PvProblem ReadPresentValueLines() {
  PvProblem p;
  p.conventions = ConventionsInForce(kPVL);
  p.variableRate = VariantOn(kPVL);
  for (int line = 1; line <= LineCount(kPvSingleBlock); ++line) {
    PvSingle s;
    s.line = line;
    s.date = Date(kPvSingleBlock, line, kPvDate);
    s.amount = Number(kPvSingleBlock, line, kPvAmount);
    s.value = Number(kPvSingleBlock, line, kPvValue);
    s.life = LifeOf(kPvSingleBlock, line);
    p.singles.push_back(s);
  }
  for (int line = 1; line <= LineCount(kPvStreamBlock); ++line) {
    PvStream s;
    s.line = line;
    s.from = Date(kPvStreamBlock, line, kPvFrom);
    s.through = Date(kPvStreamBlock, line, kPvThrough);
    if (const Cell* c = At(kPvStreamBlock, line, kPvPerYear); c != nullptr && c->state != CellState::kEmpty)
      s.perYear = c->integer > 0 ? c->integer : 0;
    const PvNumber cola = Number(kPvStreamBlock, line, kPvCola);
    s.cola = cola.Known() ? cola.value : 0;  // a COLA not typed counts as none
    s.amount = Number(kPvStreamBlock, line, kPvStreamAmount);
    s.value = Number(kPvStreamBlock, line, kPvStreamValue);
    s.life = LifeOf(kPvStreamBlock, line);
    p.streams.push_back(s);
  }
  if (!p.variableRate) {
    for (int line = 1; line <= LineCount(kPvValuationBlock); ++line) {
      PvValuation v;
      v.line = line;
      v.asOf = Date(kPvValuationBlock, line, kPvAsOf);
      v.rate = Number(kPvValuationBlock, line, kPvTrueRate);
      v.value = Number(kPvValuationBlock, line, kPvLineValue);
      p.valuations.push_back(v);
    }
    // Keeps valuations[0] present for fixed rates even when the block has no lines, matching the
    // single entry that the variable-rate path pushes.
    if (p.valuations.empty()) p.valuations.emplace_back().line = 1;
    return p;
  }
  for (int line = 1; line <= LineCount(kPvValuationBlock); ++line) {
    PvRatePeriod r;
    r.line = line;
    r.from = Date(kPvValuationBlock, line, kPvAsOf);
    // Whatever the first line's date cell holds is replaced by the start of the list, so the first
    // period has no gap before it.
    if (line == 1) r.from = PvDate{kRateListStart, CellState::kDefault, false};
    r.rate = Number(kPvValuationBlock, line, kPvTrueRate);
    // A line with neither date nor rate is no period.
    if (line > 1 && !r.from.Known() && !r.rate.Known()) continue;
    p.rates.push_back(r);
  }
  PvValuation total;
  total.line = 1;
  total.asOf = Date(kPvTotalBlock, 1, kPvTotalAsOf);
  total.value = Number(kPvTotalBlock, 1, kPvTotalValue);
  if (const Cell* c = At(kPvTotalBlock, 1, kPvInterest)) p.simpleInterest = c->choice == 1;
  p.valuations.push_back(total);
  return p;
}

void WritePresentValueLines(const PvProblem& p) {
  CalcFlags& flags = TheCalcFlags();
  // The stop flag is lowered while the results are written and merged back at the end, so a stop
  // raised by the calculation or by a write is still set for the caller.
  const bool stopped = flags.stop;
  flags.stop = false;
  for (const PvSingle& s : p.singles) {
    WriteDateField(s.date, s.line, kPvDate);
    WriteNumberField(s.amount, s.line, kPvAmount);
    WriteNumberField(s.value, s.line, kPvValue);
  }
  for (const PvStream& s : p.streams) {
    WriteDateField(s.from, s.line, kPvFrom);
    WriteDateField(s.through, s.line, kPvThrough);
    WriteNumberField(s.amount, s.line, kPvStreamAmount);
    WriteNumberField(s.value, s.line, kPvStreamValue);
  }
  if (!p.variableRate) {
    for (const PvValuation& v : p.valuations) {
      WriteDateField(v.asOf, v.line, kPvAsOf);
      WriteNumberField(v.rate, v.line, kPvTrueRate);
      // A value that cannot be finite is not written, even when marked as changed; the date and
      // rate of that line still are.
      if (!v.infinite) WriteNumberField(v.value, v.line, kPvLineValue);
    }
  } else if (!p.valuations.empty() && !p.valuations[0].infinite) {
    // Of the variable-rate problem's valuation, the total value is the one field written back; the
    // as-of date and the rate list stay as entered.
    WriteNumberField(p.valuations[0].value, 1, kPvTotalValue);
  }
  flags.stop = flags.stop || stopped;
}

void StorePresentValueCodes(const PvProblem& p) {
  const auto store = [](BlockId block, int line, int code) {
    // Codes for lines that no longer exist are dropped silently. PresentValueLineCode answers 0
    // for such a line, the same as for a line whose stored code is 0.
    if (LineRecord* r = FindLine(block, line)) r->workInt[kCodeField] = code;
  };
  for (const PvSingle& s : p.singles) store(kPvSingleBlock, s.line, s.code);
  for (const PvStream& s : p.streams) store(kPvStreamBlock, s.line, s.code);
  if (!p.variableRate)
    for (const PvValuation& v : p.valuations) store(kPvValuationBlock, v.line, v.code);
}

int PresentValueLineCode(BlockId block, int line) {
  const LineRecord* r = FindLine(block, line);
  return r != nullptr ? r->workInt[kCodeField] : 0;
}

void SeedRateList() {
  BlockLines& fixed = TheCellStore().HeldRateTable();
  const Cell* fixedRate = nullptr;
  const Cell* fixedAsOf = nullptr;
  const Cell* fixedValue = nullptr;
  if (!fixed.lines.empty()) {
    LineRecord& first = fixed.lines.front();
    fixedAsOf = &first.cells[static_cast<size_t>(CellSlot(kPvValuationBlock, kPvAsOf))];
    fixedRate = &first.cells[static_cast<size_t>(CellSlot(kPvValuationBlock, kPvTrueRate))];
    // The fixed layout's value column is not one of the rate list's: it sits after them.
    fixedValue = &first.cells[static_cast<size_t>(CellSlot(kPvValuationBlock, kPvTrueRate) + 1)];
  }
  if (LineCount(kPvValuationBlock) == 0) {
    WriteDate(1, kPvAsOf, CellState::kDefault, kRateListStart);
    if (fixedRate != nullptr && static_cast<uint8_t>(fixedRate->state) == 3) {
      WriteNumber(1, kPvLoanRate, CellState::kInput, fixedRate->number);
      if (Cell* c = FindCell(kPvValuationBlock, 1, kPvTrueRate)) c->perYear = fixedRate->perYear;
    }
  }
  // Both total cells must be empty before either is filled, so an as-of date already there also
  // blocks the old value from coming in beside it. Only typed cells (kInput) are carried over.
  const bool totalEmpty = !Present(kPvTotalBlock, 1, kPvTotalAsOf) && !Present(kPvTotalBlock, 1, kPvTotalValue);
  if (totalEmpty && fixedAsOf != nullptr) {
    if (fixedAsOf->state == CellState::kInput) WriteDate(1, kPvTotalAsOf, CellState::kInput, fixedAsOf->date);
    if (fixedValue != nullptr && fixedValue->state == CellState::kInput)
      WriteNumber(1, kPvTotalValue, CellState::kInput, fixedValue->number);
  }
}

}  // namespace kvx
