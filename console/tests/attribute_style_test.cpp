#include "console/attribute_style.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace kvx {
namespace {

struct ColorCase {
  uint8_t attr;
  int fg, bg;
  bool blink;
};

TEST(AttributeStyle, SixteenColoursSwapRedAndBlue) {
  // DOS colour numbers: 1 blue, 4 red, 6 brown, E yellow; curses: 1 red, 4 blue.
  const ColorCase kCases[] = {
      {0x1E, COLOR_YELLOW + 8, COLOR_BLUE, false},  // Default cells: yellow on blue
      {0x4F, COLOR_WHITE + 8, COLOR_RED, false},    // the message line: white on red
      {0x9F, COLOR_WHITE + 8, COLOR_BLUE, true},    // the refused cell blinks
      {0x07, COLOR_WHITE, COLOR_BLACK, false},
      {0x30, COLOR_BLACK, COLOR_CYAN, false},
      {0x7E, COLOR_YELLOW + 8, COLOR_WHITE, false},
      {0x06, COLOR_YELLOW, COLOR_BLACK, false},     // brown is dark yellow
      {0x51, COLOR_BLUE, COLOR_MAGENTA, false},
  };
  for (const ColorCase& c : kCases) {
    CellStyle s = StyleForAttribute(c.attr, ColorDepth::k16);
    EXPECT_EQ(s.fg, c.fg) << std::hex << int(c.attr);
    EXPECT_EQ(s.bg, c.bg) << std::hex << int(c.attr);
    EXPECT_EQ(s.blink, c.blink) << std::hex << int(c.attr);
    EXPECT_FALSE(s.bold) << std::hex << int(c.attr);
  }
}

TEST(AttributeStyle, EightColoursShowBrightAsBold) {
  CellStyle s = StyleForAttribute(0x1E, ColorDepth::k8);
  EXPECT_EQ(s.fg, COLOR_YELLOW);
  EXPECT_EQ(s.bg, COLOR_BLUE);
  EXPECT_TRUE(s.bold);
  EXPECT_FALSE(StyleForAttribute(0x16, ColorDepth::k8).bold);
}

TEST(AttributeStyle, PairsAreDistinctAndFitTheTerminal) {
  for (ColorDepth depth : {ColorDepth::k16, ColorDepth::k8}) {
    const int limit = depth == ColorDepth::k16 ? 128 : 63;  // 8 colours: 64 pairs, 0 taken
    bool seen[129] = {};
    for (int attr = 0; attr < 128; ++attr) {
      CellStyle s = StyleForAttribute(static_cast<uint8_t>(attr), depth);
      ASSERT_GE(s.pair, 1);
      ASSERT_LE(s.pair, limit);
      // One pair, one colour combination.
      CellStyle first = StyleForAttribute(static_cast<uint8_t>(attr), depth);
      EXPECT_EQ(first.pair, s.pair);
      seen[s.pair] = true;
    }
    int used = 0;
    for (bool b : seen) used += b;
    EXPECT_EQ(used, depth == ColorDepth::k16 ? 128 : 63);
  }
  // 8 colours: black on black is a blank, dark grey on black stays visible.
  EXPECT_TRUE(StyleForAttribute(0x00, ColorDepth::k8).invisible);
  EXPECT_FALSE(StyleForAttribute(0x08, ColorDepth::k8).invisible);
}

TEST(AttributeStyle, MonochromeLooks) {
  struct MonoCase {
    uint8_t attr;
    bool bold, reverse, underline, blink, invisible;
  };
  const MonoCase kCases[] = {
      {0x07, false, false, false, false, false},
      {0x0F, true, false, false, false, false},
      {0x70, false, true, false, false, false},
      {0x01, false, false, true, false, false},
      {0x09, true, false, true, false, false},
      {0x87, false, false, false, true, false},
      {0x00, false, false, false, false, true},
      {0x4F, true, true, false, false, false},  // a colour attribute still shows as reverse
  };
  for (const MonoCase& c : kCases) {
    CellStyle s = StyleForAttribute(c.attr, ColorDepth::kMono);
    EXPECT_EQ(s.bold, c.bold) << std::hex << int(c.attr);
    EXPECT_EQ(s.reverse, c.reverse) << std::hex << int(c.attr);
    EXPECT_EQ(s.underline, c.underline) << std::hex << int(c.attr);
    EXPECT_EQ(s.blink, c.blink) << std::hex << int(c.attr);
    EXPECT_EQ(s.invisible, c.invisible) << std::hex << int(c.attr);
    EXPECT_EQ(s.pair, 0);
  }
}

TEST(AttributeStyle, DepthFollowsTheTerminal) {
  EXPECT_EQ(DepthFor(true, 256, 65536), ColorDepth::k16);
  EXPECT_EQ(DepthFor(true, 16, 256), ColorDepth::k16);
  EXPECT_EQ(DepthFor(true, 8, 64), ColorDepth::k8);
  EXPECT_EQ(DepthFor(true, 16, 64), ColorDepth::k8);  // not enough pairs for 16 x 8
  EXPECT_EQ(DepthFor(false, 0, 0), ColorDepth::kMono);
}

// The VGA values, and when they are sent: a 256-colour or 24-bit terminal whose palette can
// be changed; a 16- or 8-colour one keeps its own.
TEST(AttributeStyle, VgaPaletteOnTerminalsThatCanTakeIt) {
  EXPECT_EQ(VgaColor(7).r, 170);
  EXPECT_EQ(VgaColor(14).b, 85);   // yellow 255,255,85
  EXPECT_EQ(VgaColor(6).g, 85);    // brown, not dark yellow
  EXPECT_EQ(VgaColor(1).b, 170);   // blue 0,0,170
  for (int level : {0, 85, 170, 255}) EXPECT_EQ(CursesLevel(level) * 255 / 1000, level) << level;
  struct Case {
    int colors;
    bool canChange;
    const char* colorTerm;
    bool want;
  };
  const Case cases[] = {{256, true, nullptr, true},  {16, true, "truecolor", true}, {16, true, nullptr, false},
                        {8, true, nullptr, false},   {256, false, "truecolor", false}};
  for (const Case& c : cases) EXPECT_EQ(SetsVgaPalette(c.colors, c.canChange, c.colorTerm), c.want) << c.colors;
}

}  // namespace
}  // namespace kvx
