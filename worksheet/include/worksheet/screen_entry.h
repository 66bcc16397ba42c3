// The screen entry table: for each screen kind the four operations its own library
// supplies (paint, enter, leave, command). The table is filled at start-up by the shell,
// which calls each screen library's registration function from one list; nothing is
// registered by static initialisers, which the linker drops from static libraries.
// An empty slot does nothing, so a screen whose library has not registered yet is inert.
#pragma once
#include <cstdint>
#include <span>

namespace kvx {

// What the key loop (and the scripts) ask of a screen's command operation.
enum ScreenCommand : int {
  kScreenCalculate = 0,     // C, F9: calculate the unknowns
  kScreenLineDone = 1,      // Enter: per-line work, and a full calculation when flag 2 is set
  kScreenTable = 2,         // Ctrl-T: table output, or the what-if lines on the mortgage screen
  kScreenActuarial = 4,     // Ctrl-A on the present value and investment screens
  kScreenCompareApr = 16,   // Ctrl-A on the mortgage screen
};

struct ScreenEntry {
  void (*paint)(bool variant) = nullptr;  // variant: PVL variable rates, AMZ extended options
  void (*enter)() = nullptr;
  void (*leave)() = nullptr;
  void (*command)(int code) = nullptr;    // code: one of ScreenCommand
};

// Screen kinds 1..6 (PVL, CHR, MTG, AMZ, INV, RBT); 0 is none.
inline constexpr int kScreenKindCount = 7;

// Stores the operations of one screen (1..6); other screen numbers are ignored.
void RegisterScreenEntry(int screen, const ScreenEntry& entry);
// The operations of a screen; an empty entry for none or an unknown number.
const ScreenEntry& LookupScreenEntry(int screen);
// Empties the whole table (start-up and tests).
void ClearScreenEntries();

// A screen library's registration function: it calls RegisterScreenEntry for its screens.
using ScreenRegistration = void (*)();
// Clears the table and runs each registration in order (the shell's one list).
void RegisterScreens(std::span<const ScreenRegistration> registrations);

// Set by the key loop while the calculate key the user pressed (C, F9, the Calc menu) is
// being carried out: a calculation that finds nothing to solve says so then, and stays
// quiet for Enter and for the merges and scripts that recalculate worksheets.
void SetCalculateKeyPressed(bool pressed);
bool CalculateKeyPressed();

// Calls through the table, doing nothing where the slot is empty.
void PaintScreen(int screen, bool variant);
void EnterScreen(int screen);
void LeaveScreen(int screen);
void SendScreenCommand(int screen, int code);

}  // namespace kvx
