// The present value screen's entry in the screen entry table: its paint (with the
// variable-rate variant), enter and command operations. The command runs the calculation
// on the screen's lines (C, F9), the per-line work of Enter, the present-value table
// (Ctrl-T) and the actuarial calculation (Ctrl-A).
#pragma once
#include "present_value/present_value_problem.h"

namespace kvx {

// Puts the present value screen's operations into its slot of the screen entry table.
void RegisterPresentValueScreen();

// The present-value table is made above this library: its maker gets the solved problem
// (payments complete, the first valuation line's date and rate, the rate list with
// variable rates, the life contingencies of an actuarial calculation) and the outcome
// with the POD value. No maker: Ctrl-T calculates and shows nothing more.
using PvTableMaker = void (*)(const PvProblem& solved, const PvOutcome& outcome);
void SetPresentValueTableMaker(PvTableMaker maker);

// The screen's calculation for a command code (0 plain, 1 Enter, 2 table, 4 actuarial).
// False when it stopped on an error or a question was answered with Esc.
bool CalculatePresentValueScreen(int code);

}  // namespace kvx
