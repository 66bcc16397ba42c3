// The three displays that texts with several looks (help pages, script texts) tell apart:
// a colour console shown in colour (COLOR), the same console shown in monochrome (MONO,
// B&W), and a console without colours: what a monochrome adapter was, and also a terminal
// whose user asked for no colour (NO_COLOR).
#pragma once

namespace kvx {

enum class DisplayKind { kColour, kColourAsMono, kMonoAdapter };

// The display in use: the colour flag (attributes.h) and what the console can show.
DisplayKind CurrentDisplayKind();

// The same decision from its three inputs.
DisplayKind DisplayKindFor(bool colourInUse, bool consoleHasColour, bool noColourAsked);

}  // namespace kvx
