// The display's colour-or-monochrome flag and the attribute pairs chosen by it. Every
// colour choice comes as a pair (colour, monochrome); the flag is read from this one place
// and set by the shell at start-up from the command line, the video mode or the settings.
#pragma once
#include <cstdint>

namespace kvx {

// The one attribute-pair type of the worksheet library (the catalogue's looks use it too).
struct AttrPair {
  uint8_t colour;
  uint8_t mono;
  constexpr uint8_t Pick(bool colourDisplay) const { return colourDisplay ? colour : mono; }
};

bool ColorDisplay();
void SetColorDisplay(bool color);

// The member of the pair for the display in use.
uint8_t Pick(AttrPair pair);

inline constexpr AttrPair kMessageAttr{0x4F, 0x70};  // bright white on red
inline constexpr AttrPair kStatusAttr{0x7E, 0x70};   // yellow on light grey
inline constexpr AttrPair kTitleAttr{0x7F, 0x70};    // dialog titles

// Prompt boxes keep the caller's attribute, except that yellow on black (14) becomes black
// on cyan in colour; on a monochrome display everything is reverse video.
uint8_t PromptAttr(uint8_t callerAttr);

}  // namespace kvx
