/*
 * Ranks screens 1 to 6 by a growing counter, so that Next can offer the one most recently used or
 * asked for.
 */
#include "shell/screen_priority.h"

namespace kvx {

void ScreenPriorities::Leave(int from, int to, bool changed, uint32_t shownHundredths) {
  if (from >= 1 && from <= 6) {
    ++counter_;
    bool used = changed || shownHundredths > kUsedHundredths;
    priority_[static_cast<std::size_t>(from)] = used ? counter_ : -counter_;
  }
  // With counter_ at 4, leaving 2 unused for 5 stores -5 and 6, so Next(2) starts from 3 and
  // settles on 5.
  if (to >= 1 && to <= 6) priority_[static_cast<std::size_t>(to)] = ++counter_;
}

int ScreenPriorities::Next(int current) const {
  int candidate = current >= 1 && current < 6 ? current + 1 : 1;
  for (int s = 1; s <= 6; ++s) {
    if (s == current) continue;
    if (priority_[static_cast<std::size_t>(s)] > priority_[static_cast<std::size_t>(candidate)]) candidate = s;
  }
  return candidate;
}

}  // namespace kvx
