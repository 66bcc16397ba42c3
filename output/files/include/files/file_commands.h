// The key loop's file commands: F2, Ctrl-S and Ctrl-W save the worksheet, F3 and Ctrl-R
// load one; with Shift they work on the screen's multi-entry file ("%" and the screen
// letter). The shell puts them into its feature hooks at start-up with
// RegisterFileCommands(TheFeatureHooks()).
#pragma once
#include <string_view>

namespace kvx {

inline constexpr std::string_view kWorksheetChooserTitle = "Worksheets saved for this screen";
inline constexpr std::string_view kEntryChooserTitle = "Entries saved in this file";

// Asks for the name and saves. True when the screen was saved: the exit question quits
// only then.
bool SaveScreenCommand(int screen, bool tagged);
// Lists the screen's saved worksheets and loads the one chosen (in a multi-entry file
// holding several, the entry chosen from a second list). True when one was loaded.
bool LoadScreenCommand(int screen, bool tagged);

// Fills the save and load hooks of the shell's feature hooks (any record with members
// saveScreen and loadScreen of the commands' type).
template <class Hooks>
void RegisterFileCommands(Hooks& hooks) {
  hooks.saveScreen = &SaveScreenCommand;
  hooks.loadScreen = &LoadScreenCommand;
}

}  // namespace kvx
