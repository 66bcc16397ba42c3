// Where the cursor goes when Enter completes a cell of the chronological screen: on along
// the line while the line still lacks something, down to the next line's date once it is
// complete, so that a history is typed line after line.
#pragma once

namespace kvx {

struct ChronCursorMove {
  int column = 0;
  int line = 0;
};

// The cell after the one the cursor is on (column, line of block 7), by the codes the
// last calculation left on the lines.
ChronCursorMove ChronEnterMove(int column, int line);

}  // namespace kvx
