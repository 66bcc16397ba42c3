// The actuarial dialog (Ctrl-A on the present value and investment screens): the birth
// dates and tables of the person and the spouse, "Today", and the payable-on-death amount
// with its limit. Confirming checks the values, loads the tables and turns the actuarial
// weighting on; Esc turns it off. The screen that runs it says what its lines need and may
// hand over the moving among its lines and the typing of their life codes.
#pragma once
#include "console/key.h"
#include "fincore/caldate.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct ActuarialDialogHost {
  bool spouseCodesUsed = false;  // a line is marked "1", "2", "E" or "B"
  bool podSought = false;        // the screen is set up to solve for the POD amount
  bool allFixed = true;          // every payment and the total value are determined
  CalDate firstValuation = kEmptyDate;  // the as-of date of the first valuation line
  // The screen's lines: called with the key that leaves the fields (Up from the first
  // field), it lets the user move among the lines and type their codes, and gives back
  // the key that returns to the fields (Esc there cancels the dialog). None: no lines.
  KeyCode (*editLines)(KeyCode key, void* context) = nullptr;
  void* context = nullptr;
};

enum class ActuarialDialogResult {
  kCancelled,  // Esc: weighting off
  kFailed,     // a table did not load (its message was shown): weighting off
  kWeighting,  // F9, F10 or C: tables loaded, weighting on
  kWeightingAndTable,  // Ctrl-T: the same, and the present-value table is wanted
};

// Hooks the shell fills at start-up for what lives above this library.
struct ActuarialDialogHooks {
  void (*help)(const char* topic) = nullptr;  // F1: "Actuarial computations", "Life expectancy"
  void (*copyScreen)() = nullptr;             // Ctrl-O
  void (*printScreen)() = nullptr;            // Ctrl-P
  bool (*insertDate)(const CalDate& date) = nullptr;  // F10 in the life expectancy window
};
ActuarialDialogHooks& TheActuarialDialogHooks();

// Runs the dialog over the present value or investment screen. The values come from and
// go back to the screen's actuarial record and the settings' table names.
ActuarialDialogResult RunActuarialDialog(ScreenKind screen, const ActuarialDialogHost& host);

}  // namespace kvx
