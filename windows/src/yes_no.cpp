/*
 * Gets a yes, no or Esc answer, either through a message or by reading keys and mouse presses at
 * the cursor. AskYesNoKey shows its message again until one of the three arrives, while
 * ReadYesNoKey reads events until AnswerOf accepts one. The bool forms count Esc as no.
 */
#include "windows/yes_no.h"

#include "console/console.h"
#include "windows/key_codes.h"
#include "windows/message_line.h"
#include "windows/text_window.h"

namespace kvx {

namespace {

// The answer a key or press gives, or no answer (keep reading).
bool AnswerOf(const InputEvent& e, bool defaultYes, YesNo* answer) {
  uint8_t ch = 0;
  if (e.kind == InputEvent::Kind::kKey) {
    ch = e.key.ch;
  } else if (e.mouse.button == MouseButton::kRight) {
    ch = 27;
  } else if (e.mouse.button == MouseButton::kLeft) {
    ch = TheConsole().Buffer().Get(e.mouse.row, e.mouse.col).ch;
    // A press on a Y or N anywhere on the screen picks that letter; on another cell it acts like
    // Enter and takes the default.
    if (ch != 'Y' && ch != 'y' && ch != 'N' && ch != 'n') ch = 13;
  }
  switch (ch) {
    case 13: *answer = defaultYes ? YesNo::kYes : YesNo::kNo; return true;
    case 27: *answer = YesNo::kEsc; return true;
    case 'Y': case 'y': *answer = YesNo::kYes; return true;
    case 'N': case 'n': *answer = YesNo::kNo; return true;
    default: return false;
  }
}

}  // namespace

YesNo AskYesNoKey(std::string_view text) {
  for (;;) {
    KeyCode k = ShowMessage(text);
    // ShowMessage returns letters in upper case, so y and n need no test.
    if (k.ch == 'Y') return YesNo::kYes;
    if (k.ch == 'N') return YesNo::kNo;
    if (k.ch == 27) return YesNo::kEsc;
  }
}

bool AskYesNo(std::string_view text) { return AskYesNoKey(text) == YesNo::kYes; }

YesNo ReadYesNoKey(bool defaultYes) {
  Console& con = TheConsole();
  // Keys typed ahead must not answer a question not yet seen.
  con.DiscardInput();
  YesNo answer;
  while (!AnswerOf(NextKeyOrPress(), defaultYes, &answer)) {
  }
  if (answer != YesNo::kEsc) {
    int x = WhereX(), y = WhereY();
    WriteText(x, y, answer == YesNo::kYes ? "Y" : "N", TextAttr());
    GotoXY(x + 1, y);
  }
  return answer;
}

bool ReadYesNoBool(bool defaultYes) {
  YesNo a = ReadYesNoKey(defaultYes);
  if (a == YesNo::kEsc) return false;
  return a == YesNo::kYes;
}

}  // namespace kvx
