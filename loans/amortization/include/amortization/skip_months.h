// The months in which a loan takes no regular payment, typed as month numbers and ranges
// ("6-8", "11-2" wrapping through December, "3 7 12").
#pragma once
#include <cstdint>
#include <string_view>

namespace kvx {

// Bit m (1..12) set: no regular payment falls due in month m.
using MonthSet = uint16_t;

inline bool MonthInSet(MonthSet set, int month) { return month >= 1 && month <= 12 && (set >> month & 1) != 0; }

struct SkipMonths {
  MonthSet months = 0;
  bool ok = true;
};

// Blank text means no skipped months. A number outside 1..12, or a hyphen with no number
// before it, rejects the whole text.
SkipMonths ParseSkipMonths(std::string_view text);

}  // namespace kvx
