// What the key loop starts but does not own. Two tables of plain function pointers,
// filled once at start-up by the shell:
//  - FeatureHooks: the commands of modules that come above the worksheet (menus, files,
//    printing, tables, help, the pop-up tools, scripts, settings dialogs). An empty hook
//    shows kFeatureMissingText on the message line, so every key of the command table
//    does something visible even before its module is linked in.
//  - CellOps: the cell editor's operations on the current cell (typing, committing, the
//    clipboard). The key loop decides what a key means; the cell layer changes the model.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"
#include "fincore/caldate.h"

namespace kvx {

inline constexpr std::string_view kFeatureMissingText = "This command is not available yet.";

struct FeatureHooks {
  // Menus: runs the bar from menu `index` (0 "=" .. 6 Help/Examples; 255 the menu under the
  // mouse) and gives the chosen key code (character 255 for none).
  KeyCode (*runMenuBar)(int index) = nullptr;
  // Files. The save hooks answer whether the screen was saved: the exit question quits
  // only after a successful save.
  bool (*saveScreen)(int screen, bool tagged) = nullptr;
  bool (*loadScreen)(int screen, bool tagged) = nullptr;
  void (*outputScreen)() = nullptr;  // O, Ctrl-O
  void (*printScreen)() = nullptr;   // P, Ctrl-P
  void (*globalMerge)() = nullptr;   // Ctrl-G
  void (*editHeader)() = nullptr;    // Ctrl-E
  void (*chooseHeader)() = nullptr;  // Ctrl-F
  // Help and examples.
  void (*help)(std::string_view topic) = nullptr;  // "" contextual, "INDEX", "About"
  void (*examples)(int screen) = nullptr;          // 0: the examples of all screens
  // The script list; screen is the worksheet in use, 0 from the start screen.
  void (*chooseScript)(int screen) = nullptr;
  bool (*exampleRunning)() = nullptr;
  void (*leaveExample)() = nullptr;
  // Pop-up tools: the calculator starts with the cell's value (a date as its day number)
  // and uses the clipboard as its memory; the calendar answers the chosen date (month 168
  // for none).
  void (*calculator)(double startValue, bool isDate) = nullptr;
  CalDate (*calendar)(CalDate start) = nullptr;
  // Settings dialogs 1 computational, 2 printer, 3 directories, 4 display; true when the
  // display must be repainted.
  bool (*settingsDialog)(int which) = nullptr;
  // Screen computations reached directly rather than through the screen entry table.
  void (*aprDisclosure)() = nullptr;    // Ctrl-A on the amortization screen
  void (*lifeExpectancy)() = nullptr;   // Ctrl-L
  void (*memoryReport)() = nullptr;     // Shift-Ctrl-U
  std::string (*versionText)() = nullptr;  // "3.28-copr"
};

struct CellOps {
  // Clears the stop flag a refused entry or an earlier calculation left set, so that it
  // cannot swallow the next command.
  void (*clearStop)() = nullptr;
  // Types one key into the current cell (the key loop's position); false when refused.
  bool (*typeKey)(KeyCode key) = nullptr;
  // Commits the pending entry of the current cell; false when the entry was refused (the
  // cell then blinks and the cursor stays in it).
  bool (*commitEntry)() = nullptr;
  bool (*entryPending)() = nullptr;
  void (*blankCellText)() = nullptr;   // Del at the first position, Shift-Del
  void (*deleteChar)() = nullptr;      // Del elsewhere
  void (*backspace)() = nullptr;       // inside the cell
  void (*markUnknown)() = nullptr;
  void (*harden)() = nullptr;
  void (*memoryCopy)() = nullptr;
  void (*memoryPaste)() = nullptr;
  void (*showMemory)() = nullptr;      // the clipboard's 17 cells on row 25
  double (*memoryValue)() = nullptr;   // the calculator's starting memory
  int (*stepChoice)() = nullptr;       // a choice column takes its next word; gives its byte
  bool (*scrollBarPress)(int row, int col) = nullptr;  // true when a bar took the press
  std::string (*settingsLine)() = nullptr;  // the settings summary of row 25
};

FeatureHooks& TheFeatureHooks();
CellOps& TheCellOps();

// Shows kFeatureMissingText (the empty-hook answer).
void ReportFeatureMissing();

}  // namespace kvx
