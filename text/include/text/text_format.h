// Small text utilities shared by the cells, prompts and files. Texts are CP437 bytes; only
// ASCII letters change case. (The keyword files' token reader is settings/token_reader.h.)
#pragma once
#include <string>
#include <string_view>

#include "console/cell_buffer.h"

namespace kvx {

// Blanks (spaces, tabs, CR, LF) removed at both ends.
std::string Trim(std::string_view text);
std::string UpperCase(std::string_view text);
// Blanks added on the right up to `length`; a longer text is returned as it is.
std::string PadRight(std::string_view text, int length);
std::string Blanks(int count);  // empty for count <= 0
// Every occurrence of `from` replaced by `to`, scanning left to right past each
// replacement; an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
int CountChar(std::string_view text, char c);
// The line that starts at `*pos`, without its CR LF or bare LF, and `*pos` moved past it;
// false at the end of the text.
bool NextLine(std::string_view text, size_t* pos, std::string_view* line);
// Equal in the first `n` characters (a shorter text must match all of it and the other must
// be as short); equal in full when n is 0.
bool SamePrefix(std::string_view a, std::string_view b, int n);
// The trimmed text of `width` cells of the screen from (row, col).
std::string ScreenText(const CellBuffer& screen, int row, int col, int width);

}  // namespace kvx
