/*
 * Holds three optional numbers for the life of the process, one for each of three result columns.
 * Setter and getter both go through SlotOf, so a column outside the three is ignored on write and
 * reads as no value.
 */
#include "worksheet/single_results.h"

#include <array>

namespace kvx {

namespace {

std::array<std::optional<double>, 3>& Results() {
  static std::array<std::optional<double>, 3> results;
  return results;
}

int SlotOf(ColumnId column) {
  switch (column) {
    case kMortgageAprResult: return 0;
    case kActuarialResult: return 1;
    case kDisclosureAprResult: return 2;
    default: return -1;
  }
}

}  // namespace

void SetSingleResult(ColumnId column, std::optional<double> value) {
  if (const int slot = SlotOf(column); slot >= 0) Results()[static_cast<size_t>(slot)] = value;
}

std::optional<double> SingleResult(ColumnId column) {
  const int slot = SlotOf(column);
  return slot >= 0 ? Results()[static_cast<size_t>(slot)] : std::nullopt;
}

bool IsSingleResultColumn(ColumnId column) { return SlotOf(column) >= 0; }

}  // namespace kvx
