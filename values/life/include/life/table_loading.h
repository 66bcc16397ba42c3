// Loading the life tables from a dialog: the bottom row says " Reading actuarial table..."
// while the files are read and is put back afterwards.
#pragma once
#include "fincore/conventions.h"
#include "life/life_contingency.h"

namespace kvx {

inline constexpr std::string_view kReadingTableText = " Reading actuarial table...";

bool LoadTablesWithNotice(LifeContingency& lc, const ActuarialValues& values, bool withSpouse,
                          const Conventions& conventions);

}  // namespace kvx
