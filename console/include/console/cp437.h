// Code page 437, the character set the screen buffer holds: each byte's Unicode glyph
// (box lines, shades, arrows, the bullet...) and an ASCII look-alike for terminals that
// cannot show Unicode (box lines become + - |).
#pragma once
#include <cstdint>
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
// caller then takes them as CP437 already). Plain ASCII is valid UTF-8.
bool Utf8ToCp437(std::string_view bytes, std::string& out);

// Whether a terminal must get the ASCII look-alikes, judged by the character set of the
// user's locale: UTF-8 shows the glyphs; a bare C or POSIX locale says nothing about the
// terminal, so the glyphs are drawn under C.UTF-8 when that locale exists; a locale of
// another character set (ISO-8859-1, KOI8-R...) means a terminal that cannot show them.
bool NeedsAsciiGlyphs(std::string_view userCodeset, bool utf8LocaleAvailable);

}  // namespace kvx
