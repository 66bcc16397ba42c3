// Screen entries for screens whose own library has not registered yet: they paint the
// menu bar, the screen's title and its frame, and do nothing else.
#pragma once

namespace kvx {

void RegisterPlaceholderScreens();

}  // namespace kvx
