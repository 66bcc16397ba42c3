// Checks of the names and paths kept in the settings before they become part of a file
// path. A name (header file, life table) must be a bare file name: no directory part, no
// way out of the directory it is looked up in. A path is a directory text of at most 80
// characters with nothing a terminal or a file system would take as a control.
#pragma once
#include <cstddef>
#include <string_view>

namespace kvx {

enum class TextCheck { kOk, kEmpty, kTooLong, kSeparator, kDotDot, kControl };

TextCheck CheckBareName(std::string_view name, std::size_t maxLength);

inline constexpr std::size_t kMaxPathLength = 80;
// An empty path is accepted here: it means "not set" and is filled in by the caller.
TextCheck CheckPathText(std::string_view path);
// The same for a path of up to maxLength characters (one that is not kept in a setting).
TextCheck CheckPathText(std::string_view path, std::size_t maxLength);

// True when path names an existing directory (an empty path is the current directory).
bool IsExistingDirectory(std::string_view path);

}  // namespace kvx
