#include "headers/header_text.h"

#include "console/cp437.h"

namespace kvx {

namespace {

// One UTF-8 sequence at `at`: its code point and length, or length 0 when it is not a
// well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view s, std::size_t at) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return {c, 1};
  std::size_t n = 0;
  char32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return {0, 0};
  if (at + n > s.size()) return {0, 0};
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return {0, 0};
  return {cp, n};
}

bool ValidUtf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = DecodeUtf8(s, at).second;
    if (n == 0) return false;
    at += n;
  }
  return true;
}

// In a code page 437 file the bytes below 128 are ASCII and control characters (tabs and
// the printer's emphasis bytes stay what they are); only the upper half maps to glyphs.
char32_t FromCp437(unsigned char byte) { return byte < 0x80 ? byte : Cp437ToUnicode(byte); }
char ToCp437(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  const uint8_t byte = UnicodeToCp437(cp);
  return static_cast<char>(byte != 0 ? byte : '?');
}

}  // namespace

HeaderText::HeaderText() {
  for (std::u32string& row : rows) row.assign(kHeaderCols, U' ');
}

std::u32string RowText(const std::u32string& row) {
  const std::size_t end = row.find_last_not_of(U' ');
  return end == std::u32string::npos ? std::u32string() : row.substr(0, end + 1);
}

HeaderRead ReadHeaderText(std::string_view bytes) {
  HeaderRead r;
  HeaderText& t = r.text;
  // The mark stands only in front of UTF-8; in a code page 437 file those bytes are text.
  t.mark = bytes.starts_with(kUtf8Mark) && ValidUtf8(bytes.substr(kUtf8Mark.size()));
  if (t.mark) bytes.remove_prefix(kUtf8Mark.size());
  t.utf8 = ValidUtf8(bytes);
  const std::size_t firstEnd = bytes.find('\n');
  t.crlf = firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
  int count = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (count == kHeaderRows) {
      r.status = HeaderReadStatus::kTooManyLines;
      return r;
    }
    std::u32string& row = t.rows[static_cast<std::size_t>(count)];
    std::size_t cells = 0;
    for (std::size_t k = 0; k < line.size();) {
      char32_t cp = 0;
      if (t.utf8) {
        const auto [c, n] = DecodeUtf8(line, k);
        cp = c;
        k += n;
      } else {
        cp = FromCp437(static_cast<unsigned char>(line[k++]));
      }
      if (cells == static_cast<std::size_t>(kHeaderCols)) {
        if (cp != U' ') t.cut = true;
        continue;
      }
      row[cells++] = cp;
    }
    t.inUse[static_cast<std::size_t>(count++)] = true;
  }
  return r;
}

int LastRowInUse(const HeaderText& t) {
  for (int r = kHeaderRows; r >= 1; --r)
    if (t.inUse[static_cast<std::size_t>(r - 1)]) return r;
  return 0;
}

std::string WriteHeaderText(const HeaderText& t) {
  std::string out(t.mark ? kUtf8Mark : "");
  const int last = LastRowInUse(t);
  for (int r = 0; r < last; ++r) {
    for (char32_t cp : RowText(t.rows[static_cast<std::size_t>(r)])) {
      if (t.utf8) AppendUtf8(cp, out);
      else out += ToCp437(cp);
    }
    out += t.crlf ? "\r\n" : "\n";
  }
  return out;
}

}  // namespace kvx
