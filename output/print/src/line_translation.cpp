/*
 * Turns screen text, one code page 437 byte a column, into the bytes that are printed or filed.
 * Page and date are filled in while the text still has one byte a column, because the width limit
 * counts bytes; translation to UTF-8 afterwards may make the line longer. Translation looks each
 * byte up in one of eight fixed tables, chosen by text form, box drawing and marker handling. A
 * file's existing text can be examined to choose the matching form.
 */
#include "print/line_translation.h"

#include <algorithm>
#include <cstring>

#include "console/cp437.h"

namespace kvx {

namespace {

// The order of the tests matters: 186, 196 and 205 lie inside the range 180 to 218 and would
// become "+" if that test came first. Letters past ASCII end as blanks, for example 130.
char BoxLookAlike(unsigned char c) {
  if ((c >= 177 && c <= 179) || c == 186 || c == 219) return '|';
  if (c == 196 || c == 205) return '-';
  if (c == 24 || c == 25 || c == 30 || c == 31 || (c >= 180 && c <= 218) || c == 254) return '+';
  if (c < 32 || c > 127) return ' ';
  return static_cast<char>(c);
}

// The search goes on behind the inserted text, so a replacement that held the searched word would
// not loop.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with, bool& replaced) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
    replaced = true;
  }
}

}  // namespace

void AppendTranslatedLine(std::string& out, std::string_view text, TextForm form, bool printerDrawsBoxes,
                          bool keepMarks) {
  // One table a kind, made once: every printed line goes through here. A glyph is at most
  // three bytes of UTF-8 (code page 437 has nothing past U+FFFF).
  struct Glyph {
    char bytes[3];
    uint8_t size;
  };
  struct Table {
    Glyph to[256];
  };
  static const auto make = [](bool utf8, bool boxes, bool marks) {
    Table t{};
    for (int i = 0; i < 256; ++i) {
      const unsigned char c = static_cast<unsigned char>(i);
      Glyph& g = t.to[i];
      g.size = 1;
      if (c == kEmphasisOnMark || c == kEmphasisOffMark) {
        g.bytes[0] = marks ? static_cast<char>(c) : ' ';
        continue;
      }
      const char lookAlike = BoxLookAlike(c);
      // Also true for a plain "|", "-" or "+", which does no harm: the ASCII branch below takes
      // those before this flag is used.
      const bool boxLine = lookAlike == '|' || lookAlike == '-' || lookAlike == '+';
      if (!utf8) {
        // Control bytes would steer the printer: blanks, as on the screen's empty cells.
        g.bytes[0] = !boxes ? lookAlike : c < 32 ? ' ' : static_cast<char>(c);
      } else if (c >= 32 && c < 127) {
        g.bytes[0] = static_cast<char>(c);
      } else if (!boxes && (boxLine || c < 32)) {
        g.bytes[0] = boxLine ? lookAlike : ' ';
      } else {
        std::string encoded;
        AppendUtf8(Cp437ToUnicode(c), encoded);
        g.size = static_cast<uint8_t>(encoded.size());
        encoded.copy(g.bytes, encoded.size());
      }
    }
    return t;
  };
  // The order must match the index below: form counts 4, boxes 2, marks 1. UTF-8 without boxes but
  // with marks is 4 + 0 + 1 = 5, make(true, false, true).
  static const Table tables[8] = {make(false, false, false), make(false, false, true), make(false, true, false),
                                  make(false, true, true),   make(true, false, false),  make(true, false, true),
                                  make(true, true, false),   make(true, true, true)};
  const Table& t = tables[(form == TextForm::kUtf8 ? 4 : 0) + (printerDrawsBoxes ? 2 : 0) + (keepMarks ? 1 : 0)];
  const std::size_t start = out.size();
  if (form == TextForm::kDos) {
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = t.to[static_cast<unsigned char>(text[i])].bytes[0];
    return;
  }
  // Room for the worst case, since each step copies three bytes whatever the glyph's size. The
  // next glyph overwrites the surplus and the last resize cuts off the rest: "A" and a box line
  // reserve 6 bytes and keep 1 + 3 = 4.
  out.resize(start + text.size() * 3);
  char* at = out.data() + start;
  for (const char c : text) {
    const Glyph& g = t.to[static_cast<unsigned char>(c)];
    std::memcpy(at, g.bytes, sizeof g.bytes);
    at += g.size;
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string TranslateLine(std::string_view text, TextForm form, bool printerDrawsBoxes, bool keepMarks) {
  std::string out;
  AppendTranslatedLine(out, text, form, printerDrawsBoxes, keepMarks);
  return out;
}

TextForm TextFormOfFile(std::string_view start) {
  // Whole lines only: the part read may end inside a UTF-8 character.
  const std::size_t lastEnd = start.rfind('\n');
  if (lastEnd == std::string_view::npos) return TextForm::kUtf8;
  start = start.substr(0, lastEnd + 1);
  std::string asCp437;
  if (!Utf8ToCp437(start, asCp437)) return TextForm::kDos;
  const bool ascii = std::all_of(start.begin(), start.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::size_t firstEnd = start.find('\n');
  // Only the first line end decides, and the test for 0 guards a text that starts with LF.
  const bool crlf = firstEnd > 0 && start[firstEnd - 1] == '\r';
  return ascii && crlf ? TextForm::kDos : TextForm::kUtf8;
}

std::string ExpandPageAndDate(std::string_view text, int page, std::string_view dateText, int leftOffset) {
  std::string line(text);
  if (line.find('$') == std::string::npos) return line;
  bool replaced = false;
  ReplaceAll(line, "$PAGE", std::to_string(page), replaced);
  ReplaceAll(line, "$DATE", dateText, replaced);
  const std::size_t limit = static_cast<std::size_t>(leftOffset) + 80;
  // A line without a replacement keeps its width, however long it is.
  if (!replaced || line.size() <= limit) return line;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  while (line.size() > limit) {
    // Works from the left and uses up one run before the next: 3 columns too many, with runs of
    // three and two blanks, take two from the first and one from the second.
    std::size_t run = line.find("  ");
    if (run == std::string::npos) break;
    line.erase(run, 1);
  }
  return line;
}

}  // namespace kvx
