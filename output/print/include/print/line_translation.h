// What an output line becomes before it leaves the program. Screen text holds CP437 box
// characters and two markers: character 1 opens an output cell (the printer's emphasis
// codes) and character 2 closes it (the normal-text codes). A printer that cannot draw
// boxes gets look-alikes: verticals become "|", horizontals "-", corners, junctions and
// arrows "+", other characters outside the printable ASCII range blanks. "$PAGE" and
// "$DATE" are replaced by the page number and the 12-character date.
#pragma once
#include <string>
#include <string_view>

namespace kvx {

inline constexpr char kEmphasisOnMark = 1;
inline constexpr char kEmphasisOffMark = 2;

// keepMarks: the line goes to a printer, which turns the markers into its codes. Anywhere
// else the markers become blanks, so that columns stay where the screen had them.
std::string TranslateLine(std::string_view text, bool printerDrawsBoxes, bool keepMarks);

// Replaces "$PAGE" and "$DATE"; when the line then runs past leftOffset + 80 columns, its
// trailing blanks go, then one blank of each run of two, until it fits or no run is left.
std::string ExpandPageAndDate(std::string_view text, int page, std::string_view dateText, int leftOffset);

}  // namespace kvx
