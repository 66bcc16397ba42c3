// The pop-up calculator and calendar handed to the key loop and to the message line, with
// the clipboard as the calculator's memory.
#pragma once

namespace kvx {

void WireTools();

// The message line's Alt-K and Alt-D: the calculator from 0, the calendar on today (there
// is no cell to paste into).
void CalculatorOverMessage();
void CalendarOverMessage();

}  // namespace kvx
