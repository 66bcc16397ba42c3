// The status line on row 25 and the clicks on it. Words on the line are separated by the
// bullet (0xF9); a click on a word gives the key it names, so "F10" clicked gives F10.
#pragma once
#include <string>
#include <string_view>

#include "console/key.h"

namespace kvx {

inline constexpr char kBullet = '\xF9';

// Blanks go in front until the second character is a blank; the line is padded to 80
// columns and written on row 25 in the status attribute.
void ShowStatus(std::string_view text);
std::string StatusLineText(std::string_view text);

// The key named by the word under the given column of row 25 as the screen shows it now:
// the run of non-blank characters around the column, cut at the first bullet and upper-
// cased. "F10" and "F1".."F9" give the function keys, a word starting "CTRL-" gives Ctrl
// with the letter after the dash, one starting "ESC" gives Esc, a single letter gives that
// letter; anything else gives no key (0, 0).
KeyCode KeyFromStatusClick(int col);
KeyCode KeyFromStatusWord(std::string_view word);

}  // namespace kvx
