// The header file: the text printed at the top of reports, kept as NAME.USR in the
// word-processor directory and named in the settings. The name is always a bare name of
// at most 8 characters; "NONE" means no header.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

inline constexpr std::string_view kNoHeaderName = "NONE";
inline constexpr std::string_view kHeaderExtension = "USR";

// The header name becomes "NONE" when it is not a bare name or its file cannot be opened.
void CheckHeaderFile();

// Ctrl-F: the user picks one of the .USR files of the word-processor directory; an empty
// NONE.USR is made first so that "no header" is always offered. Esc keeps the old name.
void ChooseHeaderFile();

// Ctrl-E: the header editor on the header in force (an empty page for "NONE"), in the
// word-processor directory. A saved header becomes the one in force.
void EditCurrentHeader();

// The header file of a name in a directory as it stands on disk (found without regard to
// case), or empty when the name is not bare or there is no such file.
std::string HeaderFilePath(std::string_view dir, std::string_view name);

}  // namespace kvx
