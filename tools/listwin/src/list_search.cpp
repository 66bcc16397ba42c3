#include "listwin/list_search.h"

#include <cctype>

namespace kvx {

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The character at 1-based position pos, or 0 past the end.
char CharAt(const std::string& item, int pos) {
  return pos >= 1 && pos <= static_cast<int>(item.size()) ? Upper(item[pos - 1]) : 0;
}

// Items after the selected one first, then from the first one round to the selected one.
int FindFrom(const std::vector<std::string>& items, int selected, int pos, char key) {
  const int n = static_cast<int>(items.size());
  for (int step = 1; step <= n; ++step) {
    const int k = (selected - 1 + step) % n + 1;
    if (CharAt(items[k - 1], pos) == key) return k;
  }
  return 0;
}

}  // namespace

int SearchTyped(TypedSearch& search, const std::vector<std::string>& items, int selected,
                char key) {
  key = Upper(key);
  const int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  if (selected < 1 || selected > n) selected = 1;
  if (search.matchLength == 0 ||
      (search.previousKey != 0 &&
       CharAt(items[selected - 1], search.matchLength) == search.previousKey))
    ++search.matchLength;
  search.previousKey = key;
  if (int k = FindFrom(items, selected, search.matchLength, key); k != 0) return k;
  if (search.matchLength == 1) {
    search.matchLength = 0;
    return selected;
  }
  search.matchLength = 1;
  if (int k = FindFrom(items, selected, 1, key); k != 0) return k;
  search.matchLength = 0;
  return selected;
}

}  // namespace kvx
