// Moves of the worksheet cursor that the screens' computations ask for through the
// reporter: the cursor is the key loop's, so the shell carries them out.
#pragma once

namespace kvx {

// A screen's Enter rule moves the cursor on to a cell; the block scrolls when the line is
// outside its window.
void MoveCursorToCell(int column, int line);

// A refused cell: the cursor goes to it so the user sees what to mend (the block is not
// scrolled; a cell outside the window leaves the cursor where it is).
void MoveCursorToCellError(int column, int line);

}  // namespace kvx
