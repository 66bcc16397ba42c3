/*
 * Offers the calculator and calendar in two ways: as feature hooks that start from a given value
 * or date, and as plain calls for use over a message, which drop the calendar's choice.
 */
#include "shell/tools_wiring.h"

#include "calculator/month_grid.h"
#include "calculator/run_calculator.h"
#include "calculator/run_calendar.h"
#include "fincore/today.h"
#include "shell/feature_hooks.h"
#include "worksheet/clipboard.h"

namespace kvx {

namespace {

void Calculator(double startValue, bool isDate) {
  CalcValue accumulator{startValue, isDate};
  Clipboard& clip = TheClipboard();
  CalcValue memory{clip.value, clip.isDate};
  RunCalculator(accumulator, memory);
  // The calculator's memory is the clipboard, loaded before the run and stored after it; the
  // accumulator's final value is not passed back.
  clip = Clipboard{memory.value, memory.isDate};
}

CalDate Calendar(CalDate start) {
  // A cell's date past the calendar's years opens on today instead.
  if (start.year > kLastCalendarDate.year) start = Today();
  return RunCalendar(start) ? start : kEmptyDate;
}

}  // namespace

void CalculatorOverMessage() { Calculator(0.0, false); }

void CalendarOverMessage() {
  CalDate today = Today();
  RunCalendar(today);
}

void WireTools() {
  FeatureHooks& hooks = TheFeatureHooks();
  hooks.calculator = &Calculator;
  hooks.calendar = &Calendar;
}

}  // namespace kvx
