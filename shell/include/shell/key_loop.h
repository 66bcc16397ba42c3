// The worksheet key loop: one key, click or menu choice at a time becomes one command of
// the command table. HandleKey performs one command; the screen loop calls RunKeyLoop,
// which handles keys until a command leaves the screen, and learns from the outcome why.
#pragma once
#include "console/key.h"
#include "shell/screen_loop.h"
#include "worksheet/catalogue.h"

namespace kvx {

struct KeyLoopState {
  int screen = 0;
  bool leaveScreen = false;  // set by screen switches, the main menu and quitting
  LeaveOutcome outcome;      // why, and where to
  bool popupMode = false;    // "@" on the command line
  int previousKey = 0;       // the key typed before, for the two-key per-year values
};

KeyLoopState& TheKeyLoop();

// Prepares the loop for a screen just entered and painted: the leave flag is cleared and
// the cursor goes to the screen's first cell.
void BeginScreen(int screen);
// Reads and performs one command.
void HandleKey();
// Performs one command for a key already read (menus hand their choice back this way).
void DispatchKey(KeyCode key, uint8_t shift);
// Leaves the screen for another, as a screen switch does (an example shown is left first).
void LeaveForScreen(int target);
// HandleKey until the screen is left; the screen loop's worksheet runner.
LeaveOutcome RunKeyLoop(int screen);

// The key after the translations that happen before dispatch: letters upper-cased, F9 to
// C, and with a mouse present the letters that open menus ("=", E, W, F but in column 78,
// S but in column 16, H unless the cell shows a computed value of a non-choice column).
KeyCode TranslateKey(KeyCode key, bool mouse, ColumnId column, bool cellComputed);

}  // namespace kvx
