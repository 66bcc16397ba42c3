// The APR comparison command of the mortgage screen (Ctrl-A): the APR if held to full term
// of one line, or the comparison of two lines with the holding period at which their APRs
// cross, in a report window.
#pragma once

namespace kvx {

// cursorLine: the line under the cursor (0 when the cursor is not on a line).
void CompareAprCommand(int cursorLine);

}  // namespace kvx
