/*
 * Puts key hints on the bottom row and turns a click on one into the key it names. The click is
 * read from the screen itself: KeyFromStatusClick widens to the blanks on both sides, and
 * KeyFromStatusWord decodes the part before the bullet.
 */
#include "windows/status_line.h"

#include <cctype>

#include "console/console.h"
#include "windows/attributes.h"
#include "windows/key_codes.h"

namespace kvx {

std::string StatusLineText(std::string_view text) {
  // Blanks are put in front until the second character is blank: "F1" becomes two blanks and F1,
  // while "A b" stays as it is.
  std::string line(text);
  while (line.size() < 2 || line[1] != ' ') line.insert(line.begin(), ' ');
  line.resize(kScreenCols, ' ');
  return line;
}

void ShowStatus(std::string_view text) {
  TheConsole().Buffer().PutText(kScreenRows, 1, StatusLineText(text), Pick(kStatusAttr));
}

KeyCode KeyFromStatusWord(std::string_view word) {
  std::string w;
  for (char c : word) {
    if (c == kBullet) break;
    w.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  if (w == "F10") return FunctionKey(10);
  if (w.size() == 2 && w[0] == 'F' && w[1] >= '1' && w[1] <= '9') return FunctionKey(w[1] - '0');
  if (w.rfind("CTRL-", 0) == 0) {
    // The first letter after the hyphen decides; the rest of the word is ignored.
    if (w.size() > 5 && w[5] >= 'A' && w[5] <= 'Z') return CtrlLetter(w[5]);
    return kNoKey;
  }
  if (w.rfind("ESC", 0) == 0) return kKeyEsc;
  if (w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z') return LetterKey(w[0]);
  return kNoKey;
}

KeyCode KeyFromStatusClick(int col) {
  const CellBuffer& screen = TheConsole().Buffer();
  auto wordChar = [&](int c) { return screen.Get(kScreenRows, c).ch != ' '; };
  if (col < 1 || col > kScreenCols || !wordChar(col)) return kNoKey;
  int left = col, right = col;
  while (left > 1 && wordChar(left - 1)) --left;
  while (right < kScreenCols && wordChar(right + 1)) ++right;
  return KeyFromStatusWord(screen.RowText(kScreenRows, left, right));
}

}  // namespace kvx
