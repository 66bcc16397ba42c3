#include "shell/output_wiring.h"

#include <string>

#include "files/file_places.h"
#include "print/copy_destination.h"
#include "print/output_commands.h"
#include "wk1/wk1_screen_layout.h"
#include "shell/fatal_error.h"
#include "shell/feature_hooks.h"
#include "shell/go_to_cell.h"
#include "shell/run_menu.h"
#include "shell/tools_wiring.h"
#include "windows/message_line.h"
#include "worksheet/settings_in_force.h"

namespace kvx {

namespace {

// O, then F and L: the screen as a spreadsheet file, named in the spreadsheet directory.
void CopyScreenToSpreadsheet() {
  const std::string dir = SpreadsheetDirectory();
  const FileNameAnswer name = AskFileName(" Name to use for saved file: ", dir, "WK1", NameMode::kName, "");
  if (name.path.empty()) return;
  WriteScreenWk1(name.path, TheCursor().screen);
}

}  // namespace

void WireOutput() {
  const OutputCommandSet set = WireOutputCommands();
  FeatureHooks& hooks = TheFeatureHooks();
  hooks.printScreen = set.printScreen;
  hooks.outputScreen = set.outputScreen;
  SetMenuPrintHooks({set.copyWorksheet, set.printScreen});
  MessageToolHooks tools;
  tools.copyScreen = set.copyScreen;
  tools.printScreen = set.printShownScreen;
  tools.calculator = &CalculatorOverMessage;
  tools.calendar = &CalendarOverMessage;
  SetMessageToolHooks(tools);
  SetPrintScreenHook(set.printShownScreen);  // any key but Esc on the fatal screen
  SetSpreadsheetCopyHook(&CopyScreenToSpreadsheet);
}

}  // namespace kvx
