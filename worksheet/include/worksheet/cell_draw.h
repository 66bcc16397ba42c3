// Drawing cells from the model: each cell is drawn in the look of its display state
// (Input, Default, Computed) or blanked in the worksheet background. Only the cells of the
// screen being shown are drawn, and nothing is drawn while screen output is suppressed
// (scripts and table runs), so computations can write cells of any screen freely.
#pragma once
#include <string>

#include "worksheet/catalogue.h"

namespace kvx {

// The screen whose blocks are on the console (set by the screen loop when it paints).
void SetDrawnScreen(ScreenKind screen);
ScreenKind DrawnScreen();
// While set, no cell is drawn.
void SetScreenOutputSuppressed(bool suppressed);
// True while output is suppressed or a script runs.
bool ScreenOutputSuppressed();
// While a calculation script runs its steps no cell or scroll bar is drawn, a refused
// cell does not take the cursor, and the screens skip what only a user looking at them
// needs (the settings line, the mortgage comparison report).
void SetScriptRunning(bool running);
bool ScriptRunning();

// The text a cell shows in its width (exactly `width` characters) and its attribute, as
// DrawCell would write them. Used by tests and by the clipboard, which copies what is shown.
struct CellImage {
  std::string text;
  uint8_t attr = 0;
  CellState look = CellState::kEmpty;  // Empty: the background
};
CellImage CellImageOf(BlockId block, int line, ColumnId column);

// Draws the cell of a block's relative row (1 = the first visible row).
void DrawCell(BlockId block, int row, ColumnId column);
// Blanks a cell's area on a screen row in the worksheet background look.
void BlankCell(int screenRow, ColumnId column);
// Draws a line's cell when the line is in the block's window.
void DrawLineCell(BlockId block, int line, ColumnId column);
// Draws every column of a rate group (or the one column when it has none).
void DrawRateGroup(BlockId block, int line, ColumnId column);
void RedrawLine(BlockId block, int row);
// Draws each visible row, then updates the block's scroll bar.
void RedrawBlock(BlockId block);

// A cell the calculation refused: drawn in the Input look with blinking until it changes
// or the screen is redrawn.
void SetBlinkingCell(BlockId block, int line, ColumnId column);
void ClearBlinkingCell();
bool CellBlinks(BlockId block, int line, ColumnId column);

}  // namespace kvx
