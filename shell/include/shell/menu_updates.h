// The update routines that run before every opening of a menu: they set item texts and
// enabled flags for the screen in use and the state of the run (pop-up mode, an example on
// show, the variant of the screen, the cell under the cursor, the clipboard, the header).
#pragma once
#include "shell/menu_records.h"

namespace kvx {

MenuUpdate MenuUpdateRoutine(int index);

// Which of the Windows menu's items 1..8 and the Calc menu's items 2..6 a screen enables
// (bit i-1 for item i).
uint16_t WindowsItemsEnabled(ScreenKind screen);
uint16_t CalcItemsEnabled(ScreenKind screen);

// The Settings menu's item 6 for a header name: 36 characters ending in "  Ctrl-F".
std::string HeaderItemText(std::string_view headerName);

// The main menu's title: the words centred in its 38 columns, padded with blanks in
// colour and with the single line in monochrome.
std::string MainMenuTitle(bool color);

}  // namespace kvx
