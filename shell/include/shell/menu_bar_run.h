// The menu bar of the worksheet screens: a bar menu runs, and Left and Right (or the
// pointer dragged onto another title) open its neighbours, until an item is chosen or the
// user leaves with nothing. The key loop reaches it through its runMenuBar hook.
#pragma once
#include "console/key.h"

namespace kvx {

// index 0..6, or 255 for the menu under the mouse pointer (a press on row 1). Gives the
// chosen item's key code, or the code with character 255 for none.
KeyCode RunMenuBar(int index);

// Fills the key loop's hooks that the menus answer: the bar and the header chooser.
void WireMenus();

}  // namespace kvx
