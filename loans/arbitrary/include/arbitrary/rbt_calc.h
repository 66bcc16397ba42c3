// The arbitrary loan screen's calculation on the worksheet model: the check of the
// origination and the payment lines (completeness and the order of the dates), the ledger
// computed line by line and written back as Computed cells, and the table command, which
// hands the computed ledger to the table writer through a hook.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "arbitrary/rbt_ledger.h"

namespace kvx {

inline constexpr std::string_view kFirstBeforeLoanMessage =
    "Your first payment must not come BEFORE your loan date.";
inline constexpr std::string_view kLedgerNotCompleteMessage = "Data on screen is not complete.";
// "Your dates are out of order, lines " + previous + " and " + line + "."
std::string LedgerOrderMessage(int previousLine, int line);

// What the check found on the screen.
struct RbtCheck {
  bool originationComplete = false;
  RbtOrigination origination;
  std::vector<RbtEntry> entries;  // the complete payment lines from the top: the ledger
};

// The frame's first steps and the checks: the flags reset, the computed cells cleared, a
// payment line without a rate given the rate in force before it (state Default), then
// the origination and the payment lines read. A first payment before the loan date and a
// date before the previous line's stop the calculation with their message and the cell
// error; the scan ends at the first incomplete line.
RbtCheck CheckLedger();

// The calculate command: the check, then, when nothing stopped it and the origination and
// the first payment line are complete, every line of the ledger computed and written;
// the screen is redrawn. Returns the ledger (empty when nothing was computed).
RbtLedger CalculateLedger();

// The table writer is a later library's: the shell fills the hook at start-up, and an
// empty hook does nothing.
struct RbtHooks {
  void (*table)(const RbtLedger& ledger) = nullptr;
};
RbtHooks& TheRbtHooks();

// The table command: the ledger calculated, then handed to the table writer when it has
// at least two lines; otherwise "Data on screen is not complete.".
void LedgerTableCommand();

}  // namespace kvx
