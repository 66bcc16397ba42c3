// The file chooser: the files of one extension in one directory, sorted by name, in the
// list window, where the user may also delete (Ctrl-D) and rename (Ctrl-R) them in place.
// A rename never replaces another file.
#pragma once
#include <string>
#include <string_view>

#include "listwin/pick_list.h"

namespace kvx {

inline constexpr std::string_view kNoFilesText = " No files found.";
inline constexpr std::string_view kTooManyFilesText =
    "You have more files saved than will fit on screen.  Time to purge some!";
inline constexpr std::string_view kNameInUseText = "That name is already in use.";

// path: the directory (up to its last '/') to list, and after it the name to select first
// (up to 8 characters). extension: "AMZ", "USR", "%P" ... without the dot. Answers the
// chosen file as directory + file name when wholePath is set, else its bare name; empty
// for none.
std::string ChooseFile(std::string_view path, std::string_view extension, std::string_view title,
                       std::string_view status, const ListLook& look, bool wholePath);

}  // namespace kvx
