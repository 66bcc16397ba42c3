// The lines of a block: made on demand, inserted, copied (with or without stepping the
// date), deleted, blanked and cleared. A scrolling block holds at most 127 lines; a fixed
// block always holds exactly the lines it shows. Room and memory failures show their
// message and set the calculation's stop flag, so a computation that runs out of room
// stops filling lines.
#pragma once
#include "worksheet/catalogue.h"

namespace kvx {

// Appends one new line. False (with the room or memory message) when it cannot.
bool AddLine(BlockId block);
// Appends lines until the block has n. duringClear: a memory shortage gives the message of
// a clear ("Out of memory.") once instead of the line message.
bool EnsureLines(BlockId block, int n, bool duringClear = false);
// A fixed block gets the lines it shows (a screen's paint calls this for its blocks).
void EnsureFixedLines(ScreenKind screen);

// Inserts a line before `line` (a line past the end is appended); with copy, the new line
// is a copy of the current one, so the cursor stays on an identical line.
bool InsertLine(BlockId block, int line, bool copy);
// Inserts n copies after `line`, each dated one period (the settings' payments per year)
// after the line above it, on the day of the month of the first. n is cut to the room left.
bool CopyWithIncrement(BlockId block, int line, int n);
// The Ctrl-C command of the dated blocks: asks how many copies and makes them.
void CopyLineCommand(BlockId block, int line);

void DeleteLine(BlockId block, int line);
// Empties every cell of the line and makes it a new line again.
void BlankLine(BlockId block, int line);
// Empties the Computed cells of a line; default columns get their default back.
void ClearComputed(BlockId block, int line);
// Blanks the block's window; with freeLines a scrolling block loses all its lines and a
// fixed block gets every line made anew.
void ClearBlock(BlockId block, bool freeLines);
// Frees every line of every block of the screen (Ctrl-Z); the screen is then repainted
// empty by its caller.
void ClearScreenData(ScreenKind screen);

inline constexpr const char* kOutOfSpaceMessage = "Out of space - can't add a line of data.";
inline constexpr const char* kNoValidDateMessage =
    "Start copying with cursor on a line containing a valid date.";
inline constexpr const char* kCopyPrompt = "Copy (incrementing date) how many times? ";

}  // namespace kvx
