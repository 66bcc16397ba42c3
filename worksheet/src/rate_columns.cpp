/*
 * Converts rates between the stored form and the one shown or typed. A table gives each rate
 * column its kind; ShownRate and EnteredRate then pass that kind, the payments per year and the
 * conventions of the column's screen to RateDisplay or RateEntry. Both must use the same inputs,
 * or a rate would change between typing and showing.
 */
#include "worksheet/rate_columns.h"

#include "worksheet/cell_store.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

struct RateKind {
  ColumnId column;
  RateColumn kind;
};

constexpr RateKind kRateKinds[] = {
    {8, RateColumn::kGrowth},    {11, RateColumn::kTrue},     {12, RateColumn::kLoan},
    {13, RateColumn::kYield},    {26, RateColumn::kMortgage}, {44, RateColumn::kTrue},
    {45, RateColumn::kLoan},     {52, RateColumn::kAmzRate},  {59, RateColumn::kAmzApr},
    {72, RateColumn::kAmzRate},  {101, RateColumn::kTrue},    {102, RateColumn::kGrowth},
};

constexpr ColumnId kChrPerYear = 49;
constexpr ColumnId kAmzPerYear = 56;
constexpr BlockId kAmzTermsBlock = 8;

// Returns 0 for a missing cell and an empty one alike.
int IntegerAt(BlockId block, int line, ColumnId column) {
  const Cell* cell = FindCell(block, line, column);
  return cell != nullptr && cell->state != CellState::kEmpty ? cell->integer : 0;
}

}  // namespace

RateColumn RateColumnOf(ColumnId column) {
  for (const RateKind& k : kRateKinds) {
    if (k.column == column) return k.kind;
  }
  // An unlisted column is plain, and its numbers pass through both conversions untouched.
  return RateColumn::kPlain;
}

int RatePerYear(int line, ColumnId column) {
  switch (RateColumnOf(column)) {
    case RateColumn::kAmzRate:
    case RateColumn::kAmzApr:
      // Rate changes (block 12) follow the loan's own payments per year.
      return IntegerAt(kAmzTermsBlock, 1, kAmzPerYear);
    case RateColumn::kTrue:
    case RateColumn::kLoan:
      // Only these two columns have a frequency on their own line; the others of these kinds, such
      // as 11 and 101, get 0.
      if (column == 44 || column == 45) {
        const int own = IntegerAt(BlockOfColumn(column), line, kChrPerYear);
        return own > 0 ? own : 0;
      }
      return 0;
    default:
      return 0;
  }
}

double ShownRate(int line, ColumnId column, double stored) {
  const RateColumn kind = RateColumnOf(column);
  if (kind == RateColumn::kPlain) return stored;
  const Conventions c = ConventionsInForce(ScreenOfBlock(BlockOfColumn(column)));
  return RateDisplay(kind, stored, RatePerYear(line, column), c);
}

double EnteredRate(int line, ColumnId column, double typed) {
  const RateColumn kind = RateColumnOf(column);
  if (kind == RateColumn::kPlain) return typed;
  const Conventions c = ConventionsInForce(ScreenOfBlock(BlockOfColumn(column)));
  return RateEntry(kind, typed, RatePerYear(line, column), c);
}

}  // namespace kvx
