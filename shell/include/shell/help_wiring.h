// Connects the help viewer to the key loop (F1 on the cell under the cursor, Ctrl-F1 the
// index, the Help menu's items), the start screen, the dialogs and tools of the lower
// libraries (worksheet/topic_help.h) and the actuarial dialog. Context help closed with
// F1 or Alt-F1 offers the worked examples of the screen it was opened on.
#pragma once

namespace kvx {

void WireHelp();

}  // namespace kvx
