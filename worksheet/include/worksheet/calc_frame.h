// The worksheet side of every calculation: the flags start clear, the values computed last
// time become unknowns again, and at the end the screen is drawn from the cells.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

// Called by the key loop at the start of every key command: a stop left by a refused
// entry or by the last calculation must not silently swallow the writes of this command.
void BeginKeyCommand();

// Every Computed cell of the screen's blocks becomes Empty (default columns get their
// default back).
void ClearComputedCells(ScreenKind screen);
// Redraws every line of every block of the screen.
void RedisplayScreen(ScreenKind screen);

// True when some cell of the screen's blocks holds a value a calculation wrote: after
// StartCalculation, what this calculation found.
bool ScreenHoldsComputed(ScreenKind screen);

// The frame's first steps: both calculation flags reset, then ClearComputedCells.
void StartCalculation(ScreenKind screen);
// The frame's last step: RedisplayScreen unless the calculation stopped.
void FinishCalculation(ScreenKind screen);

}  // namespace kvx
