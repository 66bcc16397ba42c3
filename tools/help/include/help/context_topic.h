// The help topic for the cell under the cursor, by its column: each field of the
// worksheets opens the page that explains it, and a column without a page of its own the
// page of its screen.
#pragma once
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

// pvlVariableRates: the present value screen shows its variable-rate table.
std::string_view ContextTopic(ColumnId column, bool pvlVariableRates);

}  // namespace kvx
