// Replacing a file so that a failure never destroys what was there: the new contents go to
// a fresh temporary file in the same directory, are flushed to disk, and only then renamed
// over the old name. A failure removes the temporary file and leaves the old one intact.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace kvx {

// Answers 0, or the errno of the step that failed. The new file keeps the mode of the one it
// replaces; a new name gets the usual mode under the umask.
int WriteFileAtomically(std::string_view dir, std::string_view name,
                        std::span<const std::uint8_t> bytes);

}  // namespace kvx
