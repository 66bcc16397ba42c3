// Reading a script file: NAME.KVX found without regard to case, read whole up to a limit
// no script of 255 lines comes near, and its title (the first line without its comment
// mark) for the list of scripts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvx {

inline constexpr size_t kScriptFileLimit = 1 << 20;

// The bytes of the file, or nothing with the numbered I/O result in `ioCode`.
std::optional<std::string> ReadScriptFile(const std::string& path, int* ioCode = nullptr);
// The path of dir's NAME.KVX as it is on disk (found without regard to case), or empty.
std::string FindScriptFile(std::string_view dir, std::string_view name);
// The first line without its first character (the comment mark) and the blanks after it,
// cut to `width`.
std::string ScriptTitle(std::string_view bytes, size_t width);

}  // namespace kvx
