/*
 * Cuts script bytes into lines and lines into tokens. ScriptLines makes the lines, StripComment
 * cleans one of them, and NextToken is then called again and again, each time from the end of the
 * token before. The functions share no state, and results are copies that outlive the input.
 */
#include "script/script_lexer.h"

#include <cctype>

#include "console/cp437.h"
#include "text/text_format.h"

namespace kvx {

namespace {

constexpr char kCtrlZ = 0x1A;

bool WordChar(char c) {
  return c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}
bool TokenStart(char c) { return c == '"' || c == '-' || WordChar(c); }

}  // namespace

std::vector<std::string> ScriptLines(std::string_view bytes) {
  std::string converted;
  // A Ctrl-Z ends the text. Conversion comes before the length cut, so that kScriptLineLength
  // counts code page characters, not UTF-8 bytes.
  if (const size_t z = bytes.find(kCtrlZ); z != std::string_view::npos) bytes = bytes.substr(0, z);
  if (Utf8ToCp437(bytes, converted)) bytes = converted;
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    if (nl == std::string_view::npos) nl = bytes.size();
    std::string_view line = bytes.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, kScriptLineLength));
    pos = nl + 1;
  }
  return lines;
}

std::string StripComment(std::string_view line) {
  const size_t semi = line.find(';');
  if (semi != std::string_view::npos) {
    const size_t q1 = line.find('"');
    const size_t q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
    // A semicolon within the first pair of quotes is text, as in MESSAGE "a;b", and then nothing
    // is cut.
    const bool quoted = q2 != std::string_view::npos && q1 < semi && semi < q2;
    if (!quoted) line = line.substr(0, semi);
  }
  return Trim(line);
}

ScriptToken NextToken(std::string_view line, size_t pos) {
  while (pos < line.size() && !TokenStart(line[pos])) ++pos;
  ScriptToken t;
  // At the line's end the token is empty, so chained calls need no check between them.
  if (pos >= line.size()) {
    t.end = line.size();
    return t;
  }
  const size_t start = pos;
  // The quotes stay on the token, which lets callers tell a text from a name. Without a closing
  // quote it runs to the line's end.
  if (line[pos] == '"') {
    const size_t close = line.find('"', pos + 1);
    t.end = close == std::string_view::npos ? line.size() : close + 1;
    t.text = std::string(line.substr(start, t.end - start));
    return t;
  }
  if (line[pos] == '-') ++pos;
  while (pos < line.size() && WordChar(line[pos])) ++pos;
  t.end = pos;
  t.text = UpperCase(line.substr(start, pos - start));
  return t;
}

std::string Unquoted(std::string_view token) {
  if (!token.empty() && token.front() == '"') token.remove_prefix(1);
  if (!token.empty() && token.back() == '"') token.remove_suffix(1);
  return std::string(token);
}

std::string WithoutBlanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t') s += c;
  return s;
}

}  // namespace kvx
