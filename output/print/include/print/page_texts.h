// The header and footer printed on every page: plain text files in the word-processor
// directory, the header named by the settings (NAME.USR; "NONE" means no header) and the
// footer FOOTER.USR. Header lines beginning with "^" are the continuation-page header.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

inline constexpr std::string_view kNoHeaderName = "NONE";
inline constexpr std::string_view kFooterFileName = "FOOTER.USR";
// More than a page of header is never printed; longer lines are cut.
inline constexpr int kMaxPageTextLines = 66;
inline constexpr int kMaxPageTextLength = 255;

// The lines of a text file (LF or CR LF, UTF-8 or code page 437) as code page 437; a
// missing or unreadable file gives none.
std::vector<std::string> ReadPageText(const std::string& path);
// The same for text already read: at most kMaxPageTextLines lines of at most
// kMaxPageTextLength characters.
std::vector<std::string> PageTextLines(std::string_view text);

// The header and footer lines for the settings in force. A header name that is not a bare
// name (a separator, "..") finds no file.
std::vector<std::string> LoadHeaderLines();
std::vector<std::string> LoadFooterLines();

}  // namespace kvx
