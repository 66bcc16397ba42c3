// "Save HEADER with each data screen": a saved worksheet gets its own copy of the header
// file in force (NAME.USR in the word-processor directory, byte for byte, with its date
// and time), so that loading the worksheet later brings its header back. The copy never
// goes onto the header itself and never replaces FOOTER.USR or SAV4EACH.USR.
#pragma once
#include <string_view>

namespace kvx {

// dataPath: the worksheet just saved. True when a copy was made.
bool CopyHeaderWithScreen(std::string_view dataPath);

// The base name of a data file that a header copy may be written for: a bare name that is
// neither the header itself nor one of the two reserved header files.
bool HeaderCopyAllowed(std::string_view dataName, std::string_view headerName);

}  // namespace kvx
