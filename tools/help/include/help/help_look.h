// The help viewer's five looks on each of the three displays (display_kind.h).
#pragma once
#include "help/help_viewer.h"
#include "windows/display_kind.h"

namespace kvx {

HelpLook HelpLookFor(DisplayKind display);

}  // namespace kvx
