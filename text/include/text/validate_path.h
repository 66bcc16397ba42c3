// Checking a directory path the user typed (word-processor, spreadsheet and support
// directories): it must exist and take a file. Paths are POSIX; a directory path ends in "/".
#pragma once
#include <string>
#include <string_view>

#include "settings/text_check.h"  // kMaxPathLength

namespace kvx {

struct PathCheck {
  std::string path;  // the full directory path ending in "/" when ok, else the text given
  bool ok = false;
};

// Where the path goes: into a setting of SETTINGS.%, which holds kMaxPathLength
// characters, or only into this run (the support path given with "="), which takes any
// path the system takes.
enum class PathUse { kSetting, kThisRun };

inline constexpr std::string_view kPathTooLongText =
    "Path too long for the settings (at most 80 characters).";

// The text is trimmed and cut at its first blank; an empty text is the current directory.
// The directory is valid when its entry "%" exists, or when a file "%" can be created there
// (exclusively, so nothing of the user's is touched) and erased again. An invalid path shows
// "Not a valid path: \"" + path + "\" " through the reporter in force; a directory that is
// fine but whose full path a setting cannot hold shows kPathTooLongText instead.
PathCheck ValidatePath(std::string_view text, PathUse use = PathUse::kSetting);

}  // namespace kvx
