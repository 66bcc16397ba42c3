// Typed search in a list: each letter or digit typed moves the selection to the next item
// that matches what was typed so far. The match grows by one character while the keys
// typed keep spelling the selected item ("S" then "T" goes from SIGMA on to STATS); a key
// that matches nothing at the grown length starts over at the first character.
#pragma once
#include <string>
#include <vector>

namespace kvx {

struct TypedSearch {
  int matchLength = 0;  // characters of the selected item matched so far
  char previousKey = 0;
};

// The key is upper-cased, and so are the items' characters. Answers the new selection
// (1-based), which is `selected` itself when nothing matched.
int SearchTyped(TypedSearch& search, const std::vector<std::string>& items, int selected,
                char key);

}  // namespace kvx
