// A headless console that keeps the screen as it stood each time the program waited for
// a key, so a test can ask whether a window or a message was ever shown.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_console.h"

namespace kvx {

// Keeps the screen as it stood each time the program waited for a key.
class CapturingConsole : public HeadlessConsole {
 public:
  InputEvent ReadEvent() override {
    shots.push_back(ScreenText());
    return HeadlessConsole::ReadEvent();
  }
  bool Showed(std::string_view text) const {
    for (const std::string& s : shots)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> shots;
};

}  // namespace kvx
