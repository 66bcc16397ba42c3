// The worksheet's print and output commands, for the shell's feature hooks and the message
// line's tools. This library sits below the shell, so it hands the functions over and the
// shell assigns them at start-up:
//   const OutputCommandSet set = WireOutputCommands();
//   hooks.printScreen  = set.printScreen;   // P, Ctrl-P
//   hooks.outputScreen = set.outputScreen;  // O, Ctrl-O
//   SetMenuPrintHooks({set.copyWorksheet, set.printScreen});
//   SetMessageToolHooks({set.copyScreen, set.printShownScreen, ...});
#pragma once

namespace kvx {

struct OutputCommandSet {
  void (*printScreen)() = nullptr;    // the whole worksheet to the printer
  void (*outputScreen)() = nullptr;   // asks file, printer or spreadsheet, then prints there
  void (*copyWorksheet)() = nullptr;  // Ctrl-O in a menu: asks file or printer, then prints
  void (*copyScreen)(bool printFlavour) = nullptr;  // Ctrl-O inside a message
  void (*printShownScreen)() = nullptr;             // Ctrl-P inside a message
};

OutputCommandSet WireOutputCommands();

// The spreadsheet copy of a screen (O, then F and L) belongs to the spreadsheet writer,
// which sets it here; without it that choice does nothing.
void SetSpreadsheetCopyHook(void (*copy)());

}  // namespace kvx
