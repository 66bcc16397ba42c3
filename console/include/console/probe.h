// A diagnostic screen used by the terminal tests: it paints a row of sample attributes and
// a row of box-line and arrow glyphs, and shows each decoded event until Alt-X. The
// terminal back end appends every event to $KALVIX_KEYLOG when that is set. "b" sounds the
// tone and "m" turns mouse-motion reporting on and off.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace kvx {

struct ProbeSample {
  uint8_t attr;
  int row, col;  // the first of the sample's four cells
};

// The samples: Default cells, the message line, a blinking refused cell, Input cells,
// monochrome reverse and plain.
inline constexpr ProbeSample kProbeSamples[] = {
    {0x1E, 3, 5}, {0x4F, 3, 15}, {0x9F, 3, 25}, {0x1F, 3, 35}, {0x70, 3, 45}, {0x07, 3, 55}};
inline constexpr int kProbeSampleWidth = 4;

// CP437 glyphs shown from (kProbeGlyphRow, 2): box lines single and double, arrows, the
// bullet, the small square and the shades.
inline constexpr int kProbeGlyphRow = 5;
inline constexpr std::string_view kProbeGlyphs =
    "\xDA\xC4\xBF\xB3\xC0\xD9\xC9\xCD\xBB\xBA\xC8\xBC\x1E\x1F\x10\x11\x18\x19\x1A\x1B\xF9\xFE\xB0\xB1\xB2\xDB";

// The last event's text stands at (kProbeEventRow, kProbeEventCol).
inline constexpr int kProbeEventRow = 7;
inline constexpr int kProbeEventCol = 14;

int RunConsoleProbe(Console& console);

}  // namespace kvx
