// The terminal back end over ncursesw. Opening it checks that standard input and output
// are a terminal, sets the locale, raw mode, keypad, the key table and the mouse, and
// installs the handlers that restore the terminal on every exit path.
#pragma once
#include <memory>
#include <string>

#include "console/console.h"

namespace kvx {

// Returns null and fills *error with a one-line reason when no terminal can be used.
// Without `colour` no colour is ever sent: the terminal is driven as a monochrome one.
std::unique_ptr<Console> OpenTerminalConsole(std::string* error, bool colour = true);

}  // namespace kvx
