// Which screen to return to. Every screen switch stamps the screen being left with the next
// counter value when it was really used (changed, or shown for more than three seconds) and
// with its negative when it was only passed through; the target gets the next value after
// that. Leaving without a target then picks the most recently used other screen.
//
// The counter is a plain int: an 8-bit wrapping counter would misroute switches after a
// few dozen of them, once the stamps wrap into negative numbers.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace kvx {

class ScreenPriorities {
 public:
  static constexpr uint32_t kUsedHundredths = 300;

  // The screen `from` is left for `to` (0 when no target was named, as with Alt-L).
  // `changed` is the changed-since-switch flag, `shownHundredths` how long it was shown.
  void Leave(int from, int to, bool changed, uint32_t shownHundredths);

  // The next screen after `current`: starting from the one after it (6 wraps to 1), any
  // other screen with a strictly higher priority replaces the candidate.
  int Next(int current) const;

  int Priority(int screen) const { return priority_[static_cast<std::size_t>(screen)]; }

 private:
  std::array<int, 7> priority_{};
  int counter_ = 0;
};

}  // namespace kvx
