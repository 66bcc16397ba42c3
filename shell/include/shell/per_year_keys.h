// The per-year columns take only the frequencies a year can be divided into, so each digit
// key means a whole value: 1, 2, 3, 4, 6, 12, 24, 26 or 52. A second digit completes the
// two-digit frequencies (1 then 2 is 12, 2 then 4 is 24, 2 then 6 is 26, 5 alone is 52).
#pragma once

namespace kvx {

inline constexpr int kPerYearEmpty = -8888;

// The value after `key` is typed into a per-year cell holding `current` (kPerYearEmpty
// when empty); `previousKey` is the key typed just before it in the same entry (0 at the
// start of the entry). A blank empties the cell (kPerYearEmpty).
int PerYearAfterKey(int current, char previousKey, char key);

}  // namespace kvx
