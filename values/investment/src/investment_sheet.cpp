/*
 * Turns the investment screen's cells into plain values and decides what can be solved from them.
 * ReadInvestmentSheet gathers the payment lines and the rates, giving each line a code for how
 * complete it is and leaving out those coded 0. CountInvestment tallies that sheet, and
 * DecideInvestment picks the unknown from the tally. Cells are only read here, never written.
 */
#include "investment/investment_sheet.h"

#include "worksheet/cell_store.h"

namespace kvx {

namespace {

PvNumber NumberAt(BlockId block, int line, ColumnId column) {
  PvNumber n;
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr || cell->state == CellState::kEmpty) return n;
  n.state = cell->state;
  // Short integer columns keep their value in a different cell field from other numbers.
  n.value = ColumnInfo(column).type == ColumnType::kShortInt ? cell->integer : cell->number;
  return n;
}

PvDate DateAt(BlockId block, int line, ColumnId column) {
  PvDate d;
  const Cell* cell = FindCell(block, line, column);
  if (cell == nullptr || cell->state == CellState::kEmpty) return d;
  d.state = cell->state;
  d.date = cell->date;
  return d;
}

InvLine ReadLine(BlockId block, int n) {
  InvLine l;
  l.block = block;
  l.line = n;
  l.withdrawal = block == kInvWithdrawalSingles || block == kInvWithdrawalStreams;
  l.periodic = block == kInvDepositStreams || block == kInvWithdrawalStreams;
  const LineRecord* record = FindLine(block, n);
  l.life = LifeCodeFromByte(record->mark);
  // The periodic flag must be set by now, since it picks the dollars column.
  const ColumnId dollars = l.Column(l.periodic ? kInvStreamDollars : kInvDollars);
  const Cell* choice = FindCell(block, n, dollars);
  l.constant = choice != nullptr && choice->state != CellState::kEmpty && choice->choice == kInvConstantDollars;
  if (l.periodic) {
    l.from = DateAt(block, n, l.Column(kInvFrom));
    l.through = DateAt(block, n, l.Column(kInvThrough));
    const PvNumber perYear = NumberAt(block, n, l.Column(kInvPerYear));
    // An empty count per year becomes 0 and does not enter the line's code, so it is not counted
    // as an unknown.
    l.perYear = perYear.Given() ? static_cast<int>(perYear.value) : 0;
    l.amount = NumberAt(block, n, l.Column(kInvStreamAmount));
    l.code = StreamLineCode(l.from.Given(), l.through.Given(), l.amount.Given());
  } else {
    l.date = DateAt(block, n, l.Column(kInvDate));
    l.amount = NumberAt(block, n, l.Column(kInvAmount));
    l.code = SingleLineCode(l.date.Given(), l.amount.Given());
  }
  return l;
}

}  // namespace

// With both values missing the line counts as blank, not as two unknowns.
int SingleLineCode(bool dateGiven, bool amountGiven) {
  if (dateGiven && amountGiven) return kInvSettled;
  return dateGiven || amountGiven ? kInvOneUnknown : 0;
}

int StreamLineCode(bool fromGiven, bool throughGiven, bool amountGiven) {
  // Each missing value takes one off kInvSettled, so a stream lacking only its amount gets
  // kInvSettled - 1.
  const int code = kInvSettled - !fromGiven - !throughGiven - !amountGiven;
  return code == 251 ? 0 : code;
}

InvSheet ReadInvestmentSheet() {
  InvSheet sheet;
  // The loop relies on the payment blocks having consecutive ids.
  for (BlockId b = kInvDepositSingles; b <= kInvWithdrawalStreams; ++b) {
    for (int n = 1; n <= LineCount(b); ++n) {
      InvLine l = ReadLine(b, n);
      if (l.code != 0) sheet.lines.push_back(l);
    }
  }
  sheet.rates.interest = NumberAt(kInvRatesBlock, 1, kInvInterest);
  sheet.rates.inflation = NumberAt(kInvRatesBlock, 1, kInvInflation);
  sheet.rates.constantDate = DateAt(kInvRatesBlock, 1, kInvConstantDate);
  return sheet;
}

InvCounts CountInvestment(const InvSheet& sheet) {
  InvCounts c;
  for (size_t i = 0; i < sheet.lines.size(); ++i) {
    const InvLine& l = sheet.lines[i];
    if (l.code == 0) continue;
    (l.withdrawal ? c.withdrawals : c.deposits) += 1;
    c.unknowns += l.Unknowns();
    // This is an index into sheet.lines, not a screen line number; the two differ once blank lines
    // are dropped. With several incomplete lines the last one wins, so it identifies the unknown
    // only when unknowns is 1.
    if (l.Unknowns() > 0) c.unknownLine = static_cast<int>(i);
  }
  return c;
}

// Exactly one unknown is solvable, and a missing rate counts as one: one missing amount without a
// rate makes two, so nothing is solved.
InvSolve DecideInvestment(const InvCounts& counts, bool rateGiven) {
  if (counts.deposits == 0 || counts.withdrawals == 0) return InvSolve::kNothing;
  if (counts.unknowns == 0 && !rateGiven) return InvSolve::kRate;
  if (counts.unknowns == 1 && rateGiven) return InvSolve::kPayment;
  return InvSolve::kNothing;
}

}  // namespace kvx
