// What an output line becomes before it leaves the program. Screen text holds CP437 box
// characters and two markers: character 1 opens an output cell (the printer's emphasis
// codes) and character 2 closes it (the normal-text codes). A printer that cannot draw
// boxes gets look-alikes: verticals become "|", horizontals "-", corners, junctions and
// arrows "+". "$PAGE" and "$DATE" are replaced by the page number and the 12-character date.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

inline constexpr char kEmphasisOnMark = 1;
inline constexpr char kEmphasisOffMark = 2;

// The bytes text leaves the program in. Editors, pagers and print queues read UTF-8 with
// LF; equipment of the old kind (a `dos` port, a printer whose codes pick its own
// character table) wants code page 437 with CR LF.
enum class TextForm : uint8_t {
  kUtf8,  // UTF-8, LF
  kDos,   // code page 437, CR LF
};

constexpr std::string_view LineEnd(TextForm form) { return form == TextForm::kDos ? "\r\n" : "\n"; }

// A printer whose definition holds control codes chooses its own character table with
// them, so its text goes as code page 437 on any port; otherwise the port's `dos` word
// decides.
constexpr TextForm TextFormFor(bool dosPort, bool printerCodes) {
  return dosPort || printerCodes ? TextForm::kDos : TextForm::kUtf8;
}

// The form of the text a file holds already, from its first part, so that what is added to
// it matches: code page 437 when it holds bytes that are not UTF-8, or when it is plain
// ASCII with CR LF line ends (as this program's files were before); UTF-8 otherwise.
TextForm TextFormOfFile(std::string_view start);

// keepMarks: the line goes to a printer, which turns the markers into its codes. Anywhere
// else the markers become blanks, so that columns stay where the screen had them. Other
// control characters become blanks. In code page 437 a printer without boxes gets blanks
// for the other characters past ASCII too; in UTF-8 they keep their own glyphs.
std::string TranslateLine(std::string_view text, TextForm form, bool printerDrawsBoxes, bool keepMarks);
// The same, added to the end of `out` (a line's bytes are built in one buffer).
void AppendTranslatedLine(std::string& out, std::string_view text, TextForm form, bool printerDrawsBoxes,
                          bool keepMarks);

// Replaces "$PAGE" and "$DATE" in screen text (one byte a column); when the line then runs
// past leftOffset + 80 columns, its trailing blanks go, then one blank of each run of two,
// until it fits or no run is left.
std::string ExpandPageAndDate(std::string_view text, int page, std::string_view dateText, int leftOffset);

}  // namespace kvx
