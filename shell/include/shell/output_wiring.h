// Connects the printing and output commands (P, O and their Ctrl forms, the copies offered
// inside menus and messages, the spreadsheet copy of a screen) to the key loop, the menus
// and the message line.
#pragma once

namespace kvx {

void WireOutput();

}  // namespace kvx
