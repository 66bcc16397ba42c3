// The words of a script line. A script is DOS text: lines end in CR LF or LF, a Ctrl-Z ends
// the file, and a line is read up to 255 characters (the rest of a longer line is passed
// over, never read as a line of its own). A file that is valid UTF-8 is taken as written in
// a UTF-8 editor and turned into code page 437 first; any other file already is CP437.
//
// token := '"' any* ('"' | end)        kept with its quotes and its case
//        | ['-'] { '.' | digit | letter | '_' }   upper-cased
// Every other character (blanks, commas, "=", "+", parentheses ...) only separates tokens.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

inline constexpr size_t kScriptLineLength = 255;

std::vector<std::string> ScriptLines(std::string_view bytes);

// The first ";" starts a comment, unless it lies between the line's first pair of double
// quotes (the whole line then stays). Blanks at both ends are removed.
std::string StripComment(std::string_view line);

struct ScriptToken {
  std::string text;  // empty when the line has no more tokens
  size_t end = 0;    // the reading position just after the token
};
ScriptToken NextToken(std::string_view line, size_t pos);

// The text between a token's quotes (a token without them is given back as it is).
std::string Unquoted(std::string_view token);
// The text with every blank removed.
std::string WithoutBlanks(std::string_view text);

}  // namespace kvx
