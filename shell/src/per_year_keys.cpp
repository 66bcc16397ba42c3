#include "shell/per_year_keys.h"

namespace kvx {

int PerYearAfterKey(int current, char previousKey, char key) {
  switch (key) {
    case ' ': return kPerYearEmpty;
    case '1': return 1;
    case '3': return 3;
    case '5': return 52;
    // "52" typed out: the 5 already gave 52, so its 2 keeps it.
    case '2': return previousKey == '5' ? 52 : current == 1 ? 12 : 2;
    case '4': return current == 2 ? 24 : 4;
    case '6': return current == 2 ? 26 : 6;
    default: return current == kPerYearEmpty ? 1 : current;
  }
}

}  // namespace kvx
