/*
 * Checks the yes/no prompts with queued keys and mouse events. AskYesNoKey and AskYesNo put a
 * question on the message line and ask again until a key counts as an answer; ReadYesNoKey and
 * ReadYesNoBool take the answer at the cursor, where Enter stands for a default. The bool forms
 * fold Esc into false.
 */
#include "windows/yes_no.h"

#include "window_test_console.h"

namespace kvx {
namespace {

using YesNoTest = WindowTest;

TEST_F(YesNoTest, QuestionRepeatsUntilYNOrEsc) {
  struct Case {
    std::string keys;
    YesNo want;
    size_t shown;  // times the question stood on the message line
  };
  // "x", Enter and "q" are no answers here, so "x\rqn" makes the program wait four times;
  // con.waits holds one entry for each wait.
  const Case cases[] = {
      {"y", YesNo::kYes, 1},
      {"x\rqn", YesNo::kNo, 4},
      {"1 \x1b", YesNo::kEsc, 3},
  };
  for (const Case& c : cases) {
    con.waits.clear();
    con.PushText(c.keys);
    EXPECT_EQ(AskYesNoKey("Save changes (Y/N) ? "), c.want) << c.keys;
    EXPECT_EQ(con.waits.size(), c.shown) << c.keys;
    for (const auto& w : con.waits) EXPECT_EQ(w.row25.substr(0, 22), " Save changes (Y/N) ? ");
  }
  con.PushText("zY");
  EXPECT_TRUE(AskYesNo("?"));
  con.PushChar('n');
  EXPECT_FALSE(AskYesNo("?"));
  con.PushMouse(4, 4, true, MouseButton::kRight);
  EXPECT_FALSE(AskYesNo("?"));
}

TEST_F(YesNoTest, ReadYesNoKeyEchoesTheAnswerAtTheCursor) {
  struct Case {
    const char* what;
    void (*push)(WindowTestConsole&);
    bool defaultYes;
    YesNo want;
    char echo;  // 0: nothing written
  };
  const Case cases[] = {
      {"Enter, default yes", [](WindowTestConsole& c) { c.PushChar('\r'); }, true, YesNo::kYes, 'Y'},
      {"Enter, default no", [](WindowTestConsole& c) { c.PushChar('\r'); }, false, YesNo::kNo, 'N'},
      {"lower-case y", [](WindowTestConsole& c) { c.PushText("qy"); }, false, YesNo::kYes, 'Y'},
      {"upper-case N", [](WindowTestConsole& c) { c.PushText("N"); }, true, YesNo::kNo, 'N'},
      {"Esc not echoed", [](WindowTestConsole& c) { c.PushText("\x1b"); }, true, YesNo::kEsc, 0},
      {"right button", [](WindowTestConsole& c) { c.PushMouse(1, 1, true, MouseButton::kRight); },
       true, YesNo::kEsc, 0},
      // the screen shows "Y/N" at row 3, columns 20-22
      {"click on the N", [](WindowTestConsole& c) { c.PushMouse(3, 22, true); }, true, YesNo::kNo, 'N'},
      {"click elsewhere is Enter", [](WindowTestConsole& c) { c.PushMouse(3, 21, true); }, true,
       YesNo::kYes, 'Y'},
  };
  for (const Case& c : cases) {
    // The echo of the case before is still on the screen, so each case starts from a fresh
    // pattern.
    con.FillPattern();
    // A click is judged by the character under the pointer: column 22 holds "N", while column 21
    // holds "/" and so counts as Enter.
    con.Buffer().PutText(3, 20, "Y/N", 0x07);
    SetTextAttr(0x30);
    con.SetCursor(12, 40);
    ScreenCell under = con.Buffer().Get(12, 40);
    c.push(con);
    EXPECT_EQ(ReadYesNoKey(c.defaultYes), c.want) << c.what;
    if (c.echo != 0) {
      EXPECT_EQ(con.Buffer().Get(12, 40), (ScreenCell{static_cast<uint8_t>(c.echo), 0x30})) << c.what;
      EXPECT_EQ(con.CursorCol(), 41) << c.what;
    } else {
      EXPECT_EQ(con.Buffer().Get(12, 40), under) << c.what;
      EXPECT_EQ(con.CursorCol(), 40) << c.what;
    }
    // Keys passed over, such as the "q" before "y", must have been read too.
    EXPECT_EQ(con.PendingEvents(), 0u) << c.what;
  }
}

// Esc gives false even when the default is yes, so a caller who must tell Esc from No needs
// ReadYesNoKey.
TEST_F(YesNoTest, ReadYesNoBoolGivesTheDefaultForEnterAndFalseForEsc) {
  const struct {
    char key;
    bool defaultYes, want;
  } cases[] = {{'\r', true, true}, {'\r', false, false}, {'\x1b', true, false}, {'y', false, true}};
  for (const auto& c : cases) {
    con.PushChar(c.key);
    EXPECT_EQ(ReadYesNoBool(c.defaultYes), c.want) << int(c.key);
  }
}

}  // namespace
}  // namespace kvx
