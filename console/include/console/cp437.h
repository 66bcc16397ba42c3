// Code page 437, the character set the screen buffer holds: each byte's Unicode glyph
// (box lines, shades, arrows, the bullet...) and an ASCII look-alike for terminals that
// cannot show Unicode (box lines become + - |).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx {

// The glyph of a CP437 byte. Byte 0 shows as a blank, as on the DOS screen.
char32_t Cp437ToUnicode(uint8_t byte);
// A printable ASCII character that looks like the byte's glyph.
char Cp437ToAscii(uint8_t byte);
// The CP437 byte of a Unicode code point; 0 when the code page has no such glyph.
uint8_t UnicodeToCp437(char32_t cp);

// A text in UTF-8 as CP437 bytes, for files people may write in a UTF-8 editor (box lines
// drawn there then mean what they show). ASCII stays as it is; a code point the code page
// lacks becomes '?'. False, with `out` untouched, when the bytes are not valid UTF-8 (the
// caller then takes them as CP437 already). Plain ASCII is valid UTF-8. A byte-order mark
// at the start, which some editors write, is no character and goes.
bool Utf8ToCp437(std::string_view bytes, std::string& out);

// One UTF-8 sequence at byte `at` of `s`: its code point and length in bytes, or length 0
// when it is no well-formed sequence (overlong forms, surrogates and values past U+10FFFF
// included).
struct Utf8Char {
  char32_t cp = 0;
  size_t length = 0;
};
Utf8Char DecodeUtf8(std::string_view s, size_t at);

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Adds a code point to `out` as UTF-8.
void AppendUtf8(char32_t cp, std::string& out);
// CP437 text as UTF-8: ASCII and the control bytes as they are, the upper half as glyphs.
std::string Cp437ToUtf8(std::string_view text);

// The letter of the terminal's alternate character set (the VT100 line-drawing set that
// terminfo's acsc maps) that draws the byte's glyph: box lines, single or double, become
// the single lines; arrows, shades, blocks, the bullet and the degree sign have their own.
// 0 for a byte the set has no glyph for.
char Cp437ToAcs(uint8_t byte);

// How the screen's glyphs reach a terminal.
enum class GlyphSet : uint8_t {
  kUnicode,  // a UTF-8 locale: every glyph as itself
  kAcs,      // any other locale: lines and arrows from the alternate set, the rest ASCII
  kAscii,    // no alternate set (or asked for): ASCII look-alikes only
};

// UTF-8 in the user's locale shows the glyphs; any other character set (C, POSIX, Latin-1)
// takes frames and arrows from the terminal's alternate set when it has one.
GlyphSet ChooseGlyphSet(std::string_view userCodeset, bool terminalHasAcs, bool asciiAsked);

}  // namespace kvx
