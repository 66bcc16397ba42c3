// The pop-up calculator: a framed window at the right of the worksheet (inside columns
// 64..79, rows 11..24) over whatever screen is shown, with its key help on row 25. It runs
// until Esc and then gives the screen back exactly as it was; the caller redraws the
// memory on the status line.
#pragma once
#include <string_view>

#include "calculator/adding_machine.h"

namespace kvx {

inline constexpr std::string_view kCalculatorTitle = "   CALCULATOR   ";
inline constexpr std::string_view kCalculatorHelpTopic = "Using the Pop-up Calculator";

// The accumulator starts as given (the value of the cell under the cursor) and is left as
// the calculator left it; the memory is the clipboard, changed by M.
void RunCalculator(CalcValue& accumulator, CalcValue& memory);

}  // namespace kvx
