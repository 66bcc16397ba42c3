/*
 * Finds the next cell from the block's columns, its visible rows and its scroll offset, and leaves
 * the moving to the caller.
 */
#include "investment/investment_enter.h"

#include "investment/investment_sheet.h"
#include "worksheet/cell_store.h"

namespace kvx {

InvCursorMove InvestmentEnterMove(ColumnId column, int line) {
  const BlockId block = BlockOfColumn(column);
  const BlockRecord b = BlockInfo(block);
  if (column < b.lastColumn) return {column + 1, line};
  const int row = b.topRow + line - ScrollOffset(block);
  if (row < b.bottomRow) return {b.firstColumn, line + 1};
  // The single payments lead on to the periodic payments beside them.
  if (block == kInvDepositSingles || block == kInvWithdrawalSingles) {
    // Block 16 leads to 17 and 18 to 19, at the first line visible there.
    const BlockId right = block + 1;
    return {BlockInfo(right).firstColumn, ScrollOffset(right) + 1};
  }
  return {b.firstColumn, line};
}

}  // namespace kvx
