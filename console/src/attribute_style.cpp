/*
 * Turns DOS attribute bytes into curses colours, pairs and style flags. DepthFor picks the depth
 * from what the terminal offers, and StyleForAttribute then follows that depth's rules.
 */
#include "console/attribute_style.h"

#include <string_view>

namespace kvx {

// DOS and curses swap red and blue, so 1 becomes 4 and 6 becomes 3; the bright bit (8) passes
// through.
int CursesColorForDos(int dos) {
  static constexpr int kLow[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kLow[dos & 7] + (dos & 8);
}

CellStyle StyleForAttribute(uint8_t attr, ColorDepth depth) {
  CellStyle s;
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  s.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColorDepth::kMono:
      s.bold = (fg & 8) != 0;
      s.reverse = bg != 0;
      s.underline = !s.reverse && (fg & 7) == 1;
      // The mask leaves out the intensity bit, so 0x08 is invisible here too.
      s.invisible = (attr & 0x77) == 0;
      return s;
    case ColorDepth::k16:
      s.fg = CursesColorForDos(fg);
      s.bg = CursesColorForDos(bg);
      // Pairs run from 1 to 128: 0x1E gives fg 11, bg 4 and pair 76.
      s.pair = 1 + s.bg * 16 + s.fg;
      return s;
    case ColorDepth::k8:
      s.fg = CursesColorForDos(fg & 7);
      s.bg = CursesColorForDos(bg);
      s.bold = (fg & 8) != 0;
      s.pair = s.bg * 8 + s.fg;
      if (s.pair == 0) {
        // Black on black: a blank; dark grey on black: light grey, the nearest visible.
        s.fg = 7;
        s.pair = 7;
        // Must read bold before the next line clears it: 0x00 becomes invisible, 0x08 visible
        // light grey.
        s.invisible = !s.bold;
        s.bold = false;
      }
      return s;
  }
  return s;
}

Rgb VgaColor(int dos) {
  static constexpr Rgb kVga[16] = {
      {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
      {170, 85, 0},   {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
      {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
  };
  return kVga[dos & 15];
}

bool SetsVgaPalette(int colors, bool canChangeColors, const char* colorTerm) {
  if (!canChangeColors) return false;
  const std::string_view ct = colorTerm != nullptr ? colorTerm : "";
  return colors >= 256 || ct == "truecolor" || ct == "24bit";
}

// Scales 0..255 to 0..1000, rounding up: 85 gives 334.
int CursesLevel(int component) { return (component * 1000 + 254) / 255; }

ColorDepth DepthFor(bool hasColors, int colors, int pairs) {
  if (!hasColors || colors < 8 || pairs < 64) return ColorDepth::kMono;
  // The highest 16-colour pair is 128, so 129 pairs are needed counting pair 0.
  if (colors >= 16 && pairs >= 129) return ColorDepth::k16;
  return ColorDepth::k8;
}

}  // namespace kvx
