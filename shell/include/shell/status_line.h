// Row 25 of a worksheet screen: the settings summary in the status look, and the
// clipboard at its right end.
#pragma once

namespace kvx {

void DrawStatusLine();
// Repaints the current screen with its variant, every block, the status line and the
// clipboard (F8, and after a dialog asked for it).
void RefreshDisplay();

}  // namespace kvx
