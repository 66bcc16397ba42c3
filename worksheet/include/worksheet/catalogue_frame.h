// A worksheet screen's static frame: the screen cleared in the worksheet background, the
// title on row 1 (the menu bar's row: the title stands at its right end) and, from row 2,
// the block frames and column headings. Cells are left blank for the cell layer to draw;
// row 25 is the status line's and is only cleared.
#pragma once
#include "console/cell_buffer.h"
#include "worksheet/catalogue.h"

namespace kvx {

// Paints the frame of a screen in the layout given (the arbitrary loan screen's boxes and
// rate headings follow its loan method). kNoScreen only clears the buffer.
void PaintScreenFrame(CellBuffer& buffer, ScreenKind screen, bool colourDisplay,
                      const CatalogueLayout& layout);
// The same in the layout in force, with the screen's variant flag as given.
void PaintScreenFrame(CellBuffer& buffer, ScreenKind screen, bool colourDisplay, bool variant);

}  // namespace kvx
