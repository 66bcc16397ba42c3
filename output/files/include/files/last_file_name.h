// The name each screen's worksheet was last saved under or loaded from (up to 8
// characters, no extension): the name the next save offers and the load chooser selects.
#pragma once
#include <string>
#include <string_view>

#include "worksheet/catalogue.h"

namespace kvx {

std::string LastScreenFileName(ScreenKind screen);
// Keeps the name part of a file name or path: what stands after the last '/' and before
// the first '.', cut to 8 characters.
void RememberScreenFileName(ScreenKind screen, std::string_view fileOrPath);
void ResetScreenFileNames();

}  // namespace kvx
