// Colour or monochrome: COLOR or MONO as the first command-line word decides; otherwise
// the terminal does (its colour support), and only when it cannot tell (no terminal type
// at all) the user is asked "Are you using a color video card? ".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kvx {

enum class DisplayAnswer { kColor, kMono, kAsk };

// The decision without side effects: the first word (any case) and what the terminal says.
DisplayAnswer DecideDisplay(std::string_view firstWord, bool terminalKnown, bool terminalHasColor);

// Asks the question on the console until Y or N (either case); other keys are ignored.
bool AskColorDisplay();

// The whole step: decides, asks when it must, and returns true for colour.
bool DetectDisplay(std::string_view firstWord);

// Whether colours may be sent to the terminal at all: not with MONO first or the M word,
// nor with NO_COLOR set and not empty unless COLOR comes first. Without them the terminal
// is driven as a monochrome one (normal, bold, underline, reverse).
bool ColourWanted(const std::vector<std::string>& args, const char* noColor);

}  // namespace kvx
