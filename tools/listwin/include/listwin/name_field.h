// The one-line name prompt on row 25 that renaming a file and saving a worksheet share:
// the prompt, an 8-character field holding a name, and an optional text after the field
// (the extension). Row 25 is put back as it was when the prompt ends.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kvx {

// The characters a file name typed by the user may hold: letters, digits, the at sign and
// ! # $ & - ^ _ `. No separator and no dot can be typed, so a typed name is always a bare
// name of the directory it goes to.
inline constexpr std::string_view kFileNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@!#$&-^_`";
inline constexpr int kMaxFileNameLength = 8;

// True for a name of 1 to 8 characters all in kFileNameCharacters.
bool IsTypedFileName(std::string_view name);

// Nullopt for Esc (or Up); otherwise the name typed, blanks removed and upper-cased (empty
// when the field was emptied). The field is `width` characters of `allowed`.
std::optional<std::string> AskFieldOnBottomRow(std::string_view prompt, std::string_view initial,
                                               int width, std::string_view afterField,
                                               std::string_view allowed);

// The same, with the text given back as typed (blanks inside it kept, the case kept).
std::optional<std::string> EditFieldOnBottomRow(std::string_view prompt, std::string_view initial,
                                                int width, std::string_view afterField,
                                                std::string_view allowed);

// The same for a file name: 8 characters of kFileNameCharacters.
std::optional<std::string> AskNameOnBottomRow(std::string_view prompt, std::string_view initial,
                                              std::string_view afterField);

}  // namespace kvx
