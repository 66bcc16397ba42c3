/*
 * Converts text and single glyphs between code page 437, Unicode, UTF-8, plain ASCII and the VT100
 * line-drawing letters. Two constant tables give the glyph of each byte outside printable ASCII,
 * and the reverse table is built from them on first need, so a glyph changed there changes both
 * directions. Whole strings go through the single-character functions: UTF-8 is decoded, then
 * mapped back to a byte, while bytes from 0x80 up are mapped to a code point, then encoded. A
 * result of 0 from the reverse and line-drawing lookups means there is no counterpart.
 */
#include "console/cp437.h"

#include <array>
#include <string>
#include <utility>

namespace kvx {

namespace {

// 0x00-0x1F and 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr std::array<char32_t, 32> kLow = {
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// Indexed by byte - 0x7F, so the lone first entry shifts each later row by one: 0x80 is at index 1
// and 0xFF at 128.
constexpr std::array<char32_t, 129> kHigh = {
    U'\u2302',  // 0x7F
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0'};

// Look-alikes, same ranges: accented letters lose their accents, single and double box
// lines become + - | (= and | for the double ones), shades and blocks #.
constexpr char kLowAscii[] = " oo****.#o#mfdd*><|!PS-|^v><L-^v";
// Laid out like kHigh, one entry for 0x7F and then sixteen per row. Byte 0x9B has index 28, the
// twelfth character of the third piece, which turns the cent sign into c.
constexpr char kHighAscii[] =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><||/~o..vn2# ";
// The sizes include the closing NUL: 32 + 1 and 129 + 1. A dropped or doubled character would
// shift every look-alike after it, and this stops the build instead.
static_assert(sizeof(kLowAscii) == 33 && sizeof(kHighAscii) == 130);

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  // Only 0x7F and above get here, so the index runs from 0 to 128 and needs no bounds check.
  return kHigh[byte - 0x7F];
}

char Cp437ToAscii(uint8_t byte) {
  if (byte < 0x20) return kLowAscii[byte];
  if (byte < 0x7F) return static_cast<char>(byte);
  return kHighAscii[byte - 0x7F];
}

uint8_t UnicodeToCp437(char32_t cp) {
  // Printable ASCII stands for itself and is left out of the table, where those slots stay 0.
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  // Every glyph of the code page lies below U+2670: one table, built once, answers all.
  static constexpr char32_t kEnd = 0x2670;
  // The function-local static is filled on the first call that reaches it, and C++ makes that safe
  // between threads. Code points index it directly, so a glyph at or above kEnd added to kLow or
  // kHigh would be written outside the array; the highest now is U+266B.
  static const std::array<uint8_t, kEnd> kBack = [] {
    std::array<uint8_t, kEnd> t{};
    // The first of two bytes that show one glyph wins, and the upper half before the
    // control-code pictures.
    for (size_t i = 1; i < kLow.size(); ++i)
      if (t[kLow[i]] == 0) t[kLow[i]] = static_cast<uint8_t>(i);
    // Runs downwards and overwrites, so the lowest byte of a repeated glyph is stored last and
    // stays. The test i-- > 0 lets the unsigned index reach 0 without wrapping.
    for (size_t i = kHigh.size(); i-- > 0;) t[kHigh[i]] = static_cast<uint8_t>(0x7F + i);
    return t;
  }();
  // Keeps the index inside the table. As 0 also marks an empty slot, byte 0 can't be told from
  // "not in the code page".
  if (cp == 0 || cp >= kEnd) return 0;
  return kBack[cp];
}

// Decodes the one character that starts at s[at]; at must be less than s.size(), as the first byte
// is read unchecked. Malformed input takes the empty result, whose length Utf8ToCp437 tests for 0.
Utf8Char DecodeUtf8(std::string_view s, size_t at) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[at + k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return {c, 1};
  size_t n = 0;
  char32_t cp = 0;
  // The lead byte gives the length and the top bits. 0xC0 and 0xC1 could only start overlong
  // forms, and 0xF5 and up would pass U+10FFFF, so they are refused. For C3 A9, 0xC3 leaves 3, and
  // 3 << 6 | 0x29 is U+00E9.
  if (c >= 0xC2 && c <= 0xDF) n = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, cp = c & 0x07;
  else return {};
  // A character cut off by the end of the string is refused before its missing bytes are read.
  if (at + n > s.size()) return {};
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Refuses overlong forms, values past U+10FFFF and surrogates. E0 80 80, for instance, would
  // decode to 0. Two-byte forms need no test, as a lead of 0xC2 already gives at least 0x80.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return {};
  return {cp, n};
}

// Returns false at the first malformed sequence and leaves out untouched, because the result is
// collected in a local string. A character the code page lacks is no failure: it becomes a
// question mark.
bool Utf8ToCp437(std::string_view bytes, std::string& out) {
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      text += static_cast<char>(b);
      ++i;
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes, i);
    if (c.length == 0) return false;
    const uint8_t mapped = UnicodeToCp437(c.cp);
    // Glyphs of the control-code pictures are kept as their low bytes, so U+2665 becomes byte 3.
    // Both 0 and 0x7F give '?'.
    text += mapped >= 0x80 || (mapped != 0 && mapped < 0x20) ? static_cast<char>(mapped) : '?';
    i += c.length;
  }
  out = std::move(text);
  return true;
}

// Picks the shortest form by range and doesn't check cp, so the caller must pass a valid code
// point. U+2592 takes three bytes: E2 96 92.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes below 0x80 are copied as they are, so line feeds and other controls stay controls and
    // don't turn into the pictures of kLow.
    if (b < 0x80) out += c;
    else AppendUtf8(Cp437ToUnicode(b), out);
  }
  return out;
}

// Single and double lines share one letter, since the set has only single ones: 0xB5 falls in the
// row 0xB4-0xB6 and gives u.
char Cp437ToAcs(uint8_t byte) {
  struct Row {
    uint8_t first, last;
    char acs;
  };
  // VT100 letters: q - x | l k m j corners, t u v w tees, n cross, a shade, 0 block,
  // , + - . arrows left right up down, ~ bullet, f degree, g plus-minus, ` diamond,
  // y z less and greater or equal, { pi.
  static constexpr Row kRows[] = {
      {0x04, 0x04, '`'}, {0x07, 0x07, '~'}, {0x10, 0x10, '+'}, {0x11, 0x11, ','}, {0x18, 0x18, '-'},
      {0x19, 0x19, '.'}, {0x1A, 0x1A, '+'}, {0x1B, 0x1B, ','}, {0x1E, 0x1E, '-'}, {0x1F, 0x1F, '.'},
      {0xB0, 0xB2, 'a'}, {0xB3, 0xB3, 'x'}, {0xB4, 0xB6, 'u'}, {0xB7, 0xB8, 'k'}, {0xB9, 0xB9, 'u'},
      {0xBA, 0xBA, 'x'}, {0xBB, 0xBB, 'k'}, {0xBC, 0xBE, 'j'}, {0xBF, 0xBF, 'k'}, {0xC0, 0xC0, 'm'},
      {0xC1, 0xC1, 'v'}, {0xC2, 0xC2, 'w'}, {0xC3, 0xC3, 't'}, {0xC4, 0xC4, 'q'}, {0xC5, 0xC5, 'n'},
      {0xC6, 0xC7, 't'}, {0xC8, 0xC8, 'm'}, {0xC9, 0xC9, 'l'}, {0xCA, 0xCA, 'v'}, {0xCB, 0xCB, 'w'},
      {0xCC, 0xCC, 't'}, {0xCD, 0xCD, 'q'}, {0xCE, 0xCE, 'n'}, {0xCF, 0xD0, 'v'}, {0xD1, 0xD2, 'w'},
      {0xD3, 0xD4, 'm'}, {0xD5, 0xD6, 'l'}, {0xD7, 0xD8, 'n'}, {0xD9, 0xD9, 'j'}, {0xDA, 0xDA, 'l'},
      {0xDB, 0xDF, '0'}, {0xE3, 0xE3, '{'}, {0xF1, 0xF1, 'g'}, {0xF2, 0xF2, 'z'}, {0xF3, 0xF3, 'y'},
      {0xF8, 0xF8, 'f'}, {0xF9, 0xFA, '~'}, {0xFE, 0xFE, '0'},
  };
  for (const Row& r : kRows)
    if (byte >= r.first && byte <= r.last) return r.acs;
  return 0;
}

// An explicit wish for ASCII beats everything, then a UTF-8 codeset beats the terminal's
// line-drawing set. The codeset is compared exactly, with these three spellings.
GlyphSet ChooseGlyphSet(std::string_view codeset, bool terminalHasAcs, bool asciiAsked) {
  if (asciiAsked) return GlyphSet::kAscii;
  if (codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8") return GlyphSet::kUnicode;
  return terminalHasAcs ? GlyphSet::kAcs : GlyphSet::kAscii;
}

}  // namespace kvx
