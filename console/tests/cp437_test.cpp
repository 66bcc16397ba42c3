/*
 * Checks the conversions between code page 437 and what a terminal can show: Unicode, the
 * alternate character set and plain ASCII look-alikes, along with the choice among the three. The
 * last test goes the other way and turns whole UTF-8 texts into code page bytes.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx {
namespace {

TEST(Cp437, GlyphsTheScreensUse) {
  struct Case {
    uint8_t byte;
    char32_t glyph;
    char ascii;
  };
  const Case kCases[] = {
      {0xDA, U'\u250C', '+'}, {0xC4, U'\u2500', '-'}, {0xB3, U'\u2502', '|'}, {0xD9, U'\u2518', '+'},
      {0xCD, U'\u2550', '='}, {0xBA, U'\u2551', '|'}, {0xC9, U'\u2554', '+'}, {0x1E, U'\u25B2', '^'},
      {0x1F, U'\u25BC', 'v'}, {0x10, U'\u25BA', '>'}, {0x1A, U'\u2192', '>'}, {0xF9, U'\u2219', '.'},
      {0xFE, U'\u25A0', '#'}, {0xB1, U'\u2592', ':'}, {0xF0, U'\u2261', '='}, {0x9C, U'\u00A3', 'L'},
      {0x00, U' ', ' '},      {'A', U'A', 'A'},       {0x7F, U'\u2302', '^'},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << std::hex << int(c.byte);
    EXPECT_EQ(Cp437ToAscii(c.byte), c.ascii) << std::hex << int(c.byte);
  }
}

TEST(Cp437, EveryByteRoundTripsAndEveryLookAlikeIsPrintableAscii) {
  // Starts at 1 because byte 0 is shown as a blank, and a blank converts back to 0x20, not to 0.
  for (int b = 1; b < 256; ++b) {
    if (b == 0xFF) continue;  // the no-break space: typed input gives no such key
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
    char a = Cp437ToAscii(static_cast<uint8_t>(b));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << b;
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), 0);  // the euro sign has no CP437 byte
}

// A request for ASCII wins even in a UTF-8 locale; the alternate set counts when the codeset is
// not UTF-8.
TEST(Cp437, UnicodeInAUtf8LocaleElseTheAlternateSetElseAscii) {
  struct Case {
    const char* codeset;
    bool acs, asciiAsked;
    GlyphSet want;
  };
  const Case cases[] = {
      {"UTF-8", true, false, GlyphSet::kUnicode},
      {"ANSI_X3.4-1968", true, false, GlyphSet::kAcs},  // LANG=C says nothing of UTF-8
      {"ISO-8859-1", true, false, GlyphSet::kAcs},
      {"ANSI_X3.4-1968", false, false, GlyphSet::kAscii},  // a terminal without the set
      {"UTF-8", true, true, GlyphSet::kAscii},            // KALVIX_ASCII=1
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseGlyphSet(c.codeset, c.acs, c.asciiAsked), c.want) << c.codeset;
}

// The alternate set has single lines only, so double frames share their glyphs: 0xDA and 0xC9 both
// give 'l'. A result of 0 means the byte has no such glyph, as for 'A' and 0x82.
TEST(Cp437, FramesAndArrowsHaveAnAlternateSetGlyph) {
  struct Case {
    uint8_t byte;
    char acs;
  };
  const Case cases[] = {{0xDA, 'l'}, {0xC9, 'l'}, {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},
                        {0xBC, 'j'}, {0xC5, 'n'}, {0x18, '-'}, {0x19, '.'}, {0x1A, '+'}, {0x1B, ','},
                        {0xB1, 'a'}, {0xDB, '0'}, {'A', 0},    {0x82, 0}};
  for (const Case& c : cases) EXPECT_EQ(Cp437ToAcs(c.byte), c.acs) << int(c.byte);
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

TEST(Cp437, Utf8TextBecomesCodePageBytesAndOtherBytesAreRefused) {
  struct Case {
    std::string in;
    bool utf8;
    std::string out;
  };
  // Valid UTF-8 without a code page byte becomes '?' and still succeeds; malformed UTF-8 fails the
  // whole text. The literal "\x01" stands apart from "bright" because a hex escape would take in
  // the 'b' as another digit.
  const std::vector<Case> cases = {
      {"plain; \"quoted\"\r\n", true, "plain; \"quoted\"\r\n"},
      {"\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90", true, "\xDA\xC4\xBF"},  // a box's top line
      {"\x01" "bright\x01", true, "\x01" "bright\x01"},                // attribute switches
      {"\xE2\x82\xAC", true, "?"},                                     // no euro sign in 437
      {"\xDA\xC4\xBF", false, ""},    // CP437 box bytes are no UTF-8
      {"\xC0\x80", false, ""},        // overlong NUL
      {"\xED\xA0\x80", false, ""},    // a surrogate
      {"abc\xE2\x94", false, ""},     // cut short at the end
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Utf8ToCp437(c.in, out), c.utf8) << c.in;
    // A refusal leaves the output empty, even where good text came first, as in the "abc" case.
    EXPECT_EQ(out, c.out) << c.in;
  }
}

}  // namespace
}  // namespace kvx
