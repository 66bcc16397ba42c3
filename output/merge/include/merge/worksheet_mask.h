// The saved worksheets a global command works on: the regular files of the worksheet
// directory with the screen's extension whose name matches a mask of "*" and "?", never
// the program's own safety copies.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "worksheet/catalogue.h"

namespace kvx {

// "*" stands for any run of characters, "?" for any one; letters match in either case.
bool MatchesMask(std::string_view name, std::string_view mask);

// A mask the user typed is a bare pattern: no separator and no "..".
bool UsableMask(std::string_view mask);

// B4GLOBAL, B4XMPL and B4SCRPT, in any case.
bool IsSafetyCopyName(std::string_view baseName);

// Paths of the matching worksheets, in name order: regular files (not links) of more than
// 2 bytes whose base name matches the mask and is no safety copy's.
std::vector<std::string> MatchingWorksheets(std::string_view dir, std::string_view mask, ScreenKind screen);

}  // namespace kvx
