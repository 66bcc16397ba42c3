#include "arbitrary/rbt_enter.h"

#include "arbitrary/rbt_ledger.h"

namespace kvx {

RbtCursorMove RbtEnterMove(ColumnId column, int line, const CatalogueLayout& layout) {
  const BlockId block = BlockOfColumn(column);
  if (block != kRbtOriginationBlock && block != kRbtLedgerBlock) return {};
  // The last column in the layout: 108 or 110, 117 or 118 by the loan method.
  if (column < BlockInfo(block, layout).lastColumn) return {column + 1, line};
  if (block == kRbtOriginationBlock) return {kRbtDate, 1};
  return {kRbtDate, line + 1};
}

}  // namespace kvx
