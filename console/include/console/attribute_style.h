// How a DOS attribute byte looks on a terminal. DOS numbers its colours blue-green-red
// (1 blue, 4 red), curses red-green-blue (1 red, 4 blue), so the low three bits are
// swapped over; bright foregrounds are colours 8-15 where the terminal has 16 colours and
// bold where it has 8; bit 7 blinks. A monochrome terminal shows what a monochrome
// adapter showed: normal, bright (bold), underline (foreground 1) and reverse (any
// background), with the background-equals-foreground black cells invisible.
#pragma once
#include <cstdint>

namespace kvx {

enum class ColorDepth : uint8_t { kMono, k8, k16 };

struct CellStyle {
  int fg = -1, bg = -1;  // curses colour numbers; -1 on a monochrome terminal
  int pair = 0;          // the colour pair that shows fg on bg
  bool bold = false, blink = false, reverse = false, underline = false;
  bool invisible = false;  // draw a blank instead of the character
};

// The curses colour number of a DOS colour 0..15.
int CursesColorForDos(int dos);

// The style of an attribute. Pairs are numbered 1 + bg*16 + fg with 16 colours and
// bg*8 + fg with 8, so that a terminal with 64 pairs (0..63, 0 being its default) fits
// all: black on black, pair 0, is drawn as a blank in light grey on black instead.
CellStyle StyleForAttribute(uint8_t attr, ColorDepth depth);

// The depth to use for a terminal with so many colours and pairs.
ColorDepth DepthFor(bool hasColors, int colors, int pairs);

// The red, green and blue (0-255) the VGA adapter gave DOS colour 0..15: light grey is
// 170,170,170, yellow 255,255,85, brown 170,85,0.
struct Rgb {
  int r, g, b;
};
Rgb VgaColor(int dos);

// Whether the sixteen colours are set to their VGA values: only on a terminal of 256
// colours (or one that says it has 24-bit colour) whose palette can be changed; a
// 16-colour terminal keeps its own palette.
bool SetsVgaPalette(int colors, bool canChangeColors, const char* colorTerm);

// A 0-255 component as curses' 0-1000 scale, rounded so that the terminal's own
// conversion back (value * 255 / 1000, truncated) gives the component exactly.
int CursesLevel(int component);

}  // namespace kvx
