// The single results some screen commands find beside their cells, kept under the
// reserved column numbers a script reads them by (GET_NUMBER of column 31, 38 or 74):
//   31 the mortgage screen's APR if held to full term, of its first complete line;
//   38 the actuarial value the last life-contingent calculation found;
//   74 the APR of the last scripted APR disclosure.
// Each is in the form a user sees it (percent for rates). A result not found is absent.
#pragma once
#include <optional>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr ColumnId kMortgageAprResult = 31;
inline constexpr ColumnId kActuarialResult = 38;
inline constexpr ColumnId kDisclosureAprResult = 74;

void SetSingleResult(ColumnId column, std::optional<double> value);
std::optional<double> SingleResult(ColumnId column);
// True for the three numbers above.
bool IsSingleResultColumn(ColumnId column);

}  // namespace kvx
