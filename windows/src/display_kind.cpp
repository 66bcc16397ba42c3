#include "windows/display_kind.h"

#include <cstdlib>

#include "console/console.h"
#include "windows/attributes.h"

namespace kvx {

DisplayKind DisplayKindFor(bool colourInUse, bool consoleHasColour, bool noColourAsked) {
  if (colourInUse && consoleHasColour && !noColourAsked) return DisplayKind::kColour;
  if (!consoleHasColour || noColourAsked) return DisplayKind::kMonoAdapter;
  return DisplayKind::kColourAsMono;
}

DisplayKind CurrentDisplayKind() {
  // NO_COLOR asks for no colour when it is set to anything but the empty text.
  const char* noColour = std::getenv("NO_COLOR");
  return DisplayKindFor(ColorDisplay(), TheConsole().ColorCapable(), noColour != nullptr && *noColour != '\0');
}

}  // namespace kvx
