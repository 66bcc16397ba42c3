/*
 * Turns the bytes of a header file into a fixed grid of rows and back again. Reading first settles
 * the mark, the encoding and the line ending, and keeps them in the HeaderText so that writing can
 * use the same ones. Rows are padded with blanks in memory; writing drops the trailing blanks and
 * stops after the last row in use.
 */
#include "headers/header_text.h"

#include "console/cp437.h"

namespace kvx {

namespace {

bool ValidUtf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = DecodeUtf8(s, at).length;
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
  // A result of 0 is taken as no counterpart in the code page, and the character is written as
  // "?".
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
  // The first line ending decides for the whole file, so mixed endings are written back as one
  // kind.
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
        // The whole text has passed ValidUtf8, so the length is not zero here and the loop moves
        // on.
        const Utf8Char c = DecodeUtf8(line, k);
        cp = c.cp;
        k += c.length;
      } else {
        cp = FromCp437(static_cast<unsigned char>(line[k++]));
      }
      if (cells == static_cast<std::size_t>(kHeaderCols)) {
        // Decoding goes on past the last column just to learn whether text is lost: 81 letters set
        // cut, 80 letters and six blanks do not.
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
  // Unused rows above the last one in use become empty lines, so text in row 10 alone is written
  // after nine line ends.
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
