// The header editor: a full-screen page whose 24 rows are the lines of a header file
// (NAME.USR in the word-processor directory: the page header, its "^" continuation lines,
// or FOOTER.USR). The user types over the page, inserts, deletes and centres rows and
// saves under a name of up to 8 characters, which becomes the header in force. A save
// never destroys the old file: the new text is written beside it and renamed over it,
// onto the file found whatever the case of its name; a failed save keeps the editor open.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "headers/header_page.h"

namespace kvx {

inline constexpr std::string_view kHeaderStatusText =
    " F1\xF9Help  F10\xF9" "Done  Ctrl-N\xF9Ins line  Ctrl-Y\xF9" "Del line  Ctrl-C\xF9" "Center line";
inline constexpr std::string_view kTooManyHeaderLinesText =
    "Too many lines.  Use your word processor to edit this header.";
inline constexpr std::string_view kLongHeaderLinesText =
    "Lines longer than 80 characters are cut to 80 if you save this header.";
inline constexpr std::string_view kSaveHeaderText = " Save changes [ Y / N ] ? ";
inline constexpr std::string_view kHeaderNamePrompt = "   File name: ";
inline constexpr std::string_view kNoneNotAHeaderText =
    "NONE stands for no header: please give the header another name.";
inline constexpr std::string_view kHeaderHelpTopic = "word processor";
inline constexpr std::string_view kSaveWithEachName = "SAV4EACH";
inline constexpr std::string_view kFooterName = "FOOTER";
inline constexpr uint8_t kHeaderBackgroundAttr = 0x0E;

// The screen byte of a cell: characters code page 437 has are shown as themselves; a tab
// shows as an arrow, the printer's emphasis bytes as their faces; what the code page cannot
// show, as an inverted question mark (it is written back unchanged all the same).
uint8_t ShownHeaderByte(char32_t cell);

// Draws one row of the page (rows not in use in the background attribute).
void DrawHeaderRow(const HeaderText& text, int row, uint8_t editAttr);

// Edits directory + name + "." + extension (no file: an empty page). The name saved
// under, upper case, or nullopt when nothing was saved. A save under a header name (any
// but FOOTER) makes it the header name of the settings; with "Save HEADER with each data
// screen" the page is saved as SAV4EACH.
std::optional<std::string> EditHeader(std::string_view directory, std::string_view name, std::string_view extension,
                                      uint8_t editAttr, uint8_t statusAttr);

}  // namespace kvx
