// The name line of a worksheet save on row 25: " Name to use for saved file: ", an
// 8-character field holding the screen's last name and the extension after it. A name
// that is taken asks " Overwrite " + path + " [Y/N] ? ", or for a multi-entry file
// " Append to " + path + " [Y/N] ? ": N asks for another name, Esc gives up.
#pragma once
#include <string>
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

inline constexpr std::string_view kSaveNamePrompt = " Name to use for saved file: ";

// The path to save to (in the settings directory, with the extension), or empty when the
// user gave up. tagged: the multi-entry file of the screen ("%" and its letter).
std::string AskSaveName(ScreenKind screen, bool tagged);

}  // namespace kvx
