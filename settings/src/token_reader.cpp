/*
 * Splits text into upper-case words and quoted strings, skipping other characters. The caller
 * keeps pos between calls, and an empty result means the end of the text.
 */
#include "settings/token_reader.h"

#include <cctype>

namespace kvx {

namespace {

bool IsWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; }

bool IsTokenStart(unsigned char c) { return IsWordChar(c) || c == '-' || c == '"'; }

}  // namespace

std::string NextToken(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && !IsTokenStart(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos >= text.size()) return {};
  std::size_t start = pos;
  if (text[pos] == '"') {
    std::size_t close = text.find('"', pos + 1);
    // The quotes and the letter case are kept; an unclosed quote runs to the end.
    pos = close == std::string_view::npos ? text.size() : close + 1;
    return std::string(text.substr(start, pos - start));
  }
  // A minus sign can only begin a token: "a-b" gives "A", then "-B".
  std::string token(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos]))));
  ++pos;
  while (pos < text.size() && IsWordChar(static_cast<unsigned char>(text[pos]))) {
    token += static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    ++pos;
  }
  return token;
}

}  // namespace kvx
