// A diagnostic screen used by the terminal tests: it paints a row of sample attributes and
// shows each decoded event (and appends it to $KALVIX_KEYLOG when set) until Alt-X.
#pragma once
#include "console/console.h"

namespace kvx {

int RunConsoleProbe(Console& console);

}  // namespace kvx
