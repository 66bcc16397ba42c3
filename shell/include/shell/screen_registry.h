// The one list of screen registrations, run at start-up: every screen first gets the
// placeholder entry, then each screen library registers the screens it has.
#pragma once

namespace kvx {

void RegisterAllScreens();

}  // namespace kvx
