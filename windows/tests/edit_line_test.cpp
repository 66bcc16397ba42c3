/*
 * Runs EditLine on scripted keys and mouse events and checks the returned text and end key, and in
 * some tests the drawn cells and the cursor. Events are queued before the call, because the edit
 * reads them until one ends it. The two table tests build their scripts from Steps and also
 * require an empty queue afterwards; the other tests look at the cells and at the cursor position
 * and shape the console recorded at each wait.
 */
#include "windows/edit_line.h"

#include "console/headless_console.h"
#include "window_test_console.h"
#include "windows/key_codes.h"

namespace kvx {
namespace {

using EditLineTest = WindowTest;

// A script step: a typed character (scan code looked up) or an extended key.
struct Step {
  // An extended key has ch 0, so scan alone tells which key it is.
  uint8_t ch, scan;
};
Step C(char c) { return {static_cast<uint8_t>(c), ScanCodeForChar(c)}; }
Step X(uint8_t scanCode) { return {0, scanCode}; }
const Step kLeft = X(scan::kLeft), kRight = X(scan::kRight), kHome = X(scan::kHome),
           kEnd = X(scan::kEnd), kDel = X(scan::kDel), kBack{8, scan::kBackspace},
           kEnter{13, scan::kEnter}, kEsc{27, scan::kEsc};

std::vector<Step> Typed(std::string_view s) {
  std::vector<Step> v;
  for (char c : s) v.push_back(C(c));
  return v;
}
// Lets a case be written as typed text followed by single keys, in the order they are queued.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One table row: start, max and allowed go to EditLine, insert to the console, and want and end
// are the expected result. An empty allowed admits any printable character.
struct Case {
  const char* what;
  std::string start;
  int max;
  std::string allowed;
  bool insert;
  std::vector<Step> keys;
  std::string want;
  KeyCode end;
};

// The cursor starts on the first character and cannot go beyond cell max. With insert on and max
// 5, abcde fills the line and leaves the cursor on the e; f goes in there and pushes e off, giving
// abcdf. With overwrite and max 3, c, d and e all land in the third cell, giving abe.
TEST_F(EditLineTest, EditingKeys) {
  const std::string digits = "0123456789.-";
  // The Up key returns its two codes as the text, a zero and H. The expected string is built with
  // an explicit length of 2, since it would otherwise end at the zero.
  const Case cases[] = {
      {"typing into an empty line", "", 10, digits, true, Typed("12.5") + std::vector{kEnter}, "12.5",
       kKeyEnter},
      {"the sixth character at maximum 5 drops the last", "", 5, "", true,
       Typed("abcdef") + std::vector{kEnter}, "abcdf", kKeyEnter},
      {"overwrite replaces from the first character", "hello", 10, "", false,
       Typed("J") + std::vector{kEnter}, "Jello", kKeyEnter},
      {"overwrite never moves past the maximum", "", 3, "", false, Typed("abcde") + std::vector{kEnter},
       "abe", kKeyEnter},
      {"insert at the start", "bc", 10, "", true, Typed("a") + std::vector{kEnter}, "abc", kKeyEnter},
      {"characters outside the set are ignored", "", 10, digits, true,
       Typed("1a2 b3") + std::vector{kEnter}, "123", kKeyEnter},
      {"control characters are ignored", "", 10, "", true,
       std::vector{Step{1, 30}, C('x'), Step{10, 28}, kEnter}, "x", kKeyEnter},
      {"backspace deletes left of the cursor", "abc", 10, "", true,
       std::vector{kEnd, kBack, kBack} + std::vector{kEnter}, "a", kKeyEnter},
      {"backspace at the start does nothing", "abc", 10, "", true, std::vector{kBack, kEnter}, "abc",
       kKeyEnter},
      {"del deletes at the cursor", "abc", 10, "", true, std::vector{kRight, kDel, kEnter}, "ac",
       kKeyEnter},
      {"del past the end does nothing", "ab", 10, "", true, std::vector{kEnd, kDel, kEnter}, "ab",
       kKeyEnter},
      {"left stops at the first character", "ab", 10, "", true,
       std::vector{kLeft, kLeft, C('x'), kEnter}, "xab", kKeyEnter},
      {"right stops at the end of the text", "ab", 10, "", true,
       std::vector{kRight, kRight, kRight, kRight, C('x'), kEnter}, "abx", kKeyEnter},
      {"end on a full line stays on the last character", "abcde", 5, "", false,
       std::vector{kEnd, C('x'), kEnter}, "abcdx", kKeyEnter},
      {"home goes back to the start", "abc", 10, "", true, std::vector{kEnd, kHome, C('x'), kEnter},
       "xabc", kKeyEnter},
      {"start text cut to the maximum", "abcdefgh", 4, "", true, std::vector{kEnter}, "abcd",
       kKeyEnter},
      {"down ends the edit", "ab", 10, "", true, std::vector{C('c'), X(scan::kDown)}, "cab",
       kKeyDown},
      {"F7 ends the edit", "ab", 10, "", true, std::vector{X(scan::kF1 + 6)}, "ab", FunctionKey(7)},
      {"tab and PgUp are ignored", "ab", 10, "", true,
       std::vector{Step{9, scan::kTab}, X(scan::kPgUp), kEnter}, "ab", kKeyEnter},
      {"up ends with the Up key's codes as text", "ab", 10, "", true, std::vector{X(scan::kUp)},
       std::string("\0H", 2), kKeyUp},
      {"esc ends with an empty text", "ab", 10, "", true, Typed("cd") + std::vector{kEsc}, "", kKeyEsc},
      {"ins changes nothing in the text", "ab", 10, "", true, std::vector{X(scan::kIns), kEnter}, "ab",
       kKeyEnter},
  };
  for (const Case& c : cases) {
    // The cases share one console, so each one sets the insert state it needs.
    con.insert = c.insert;
    for (const Step& s : c.keys) con.PushKey(s.ch, s.scan);
    EditResult r = EditLine(c.start, c.max, c.allowed, true);
    EXPECT_EQ(r.text, c.want) << c.what;
    EXPECT_EQ(r.end, c.end) << c.what;
    // A leftover event would mean the edit ended too early, and the next case would read it as its
    // own first key.
    EXPECT_EQ(con.PendingEvents(), 0u) << c.what;
  }
}

TEST_F(EditLineTest, CalculatorMode) {
  // The maximum limits the digits but not the operator: with 12, the thirteenth digit is dropped
  // and + is still added, giving 13 characters. The cursor begins after digits brought in, so 45
  // and a typed 6 give 456. An operator ends the entry and is reported with scan code 0, while %,
  // M and T report = instead.
  const Case cases[] = {
      {"enter gives =", "+-*/", 15, "0123456789.", true, Typed("12") + std::vector{kEnter}, "12",
       KeyCode{'=', 0}},
      {"an operator stays and ends", "+-*/", 15, "0123456789.", true, Typed("12+"), "12+",
       KeyCode{'+', 0}},
      {"x is an operator", "+-*/", 15, "0123456789.", true, Typed("3x"), "3x", KeyCode{'x', 0}},
      {"^ is an operator", "+-*/", 15, "0123456789.", true, Typed("2^"), "2^", KeyCode{'^', 0}},
      {"% ends with =", "+-*/", 15, "0123456789.", true, Typed("5%"), "5%", KeyCode{'=', 0}},
      {"m replaces the text", "+-*/", 15, "0123456789.", true, Typed("12m"), "M", KeyCode{'=', 0}},
      {"T replaces the text", "+-*/", 15, "0123456789.", true, Typed("9T"), "T", KeyCode{'=', 0}},
      {"esc as ever", "+-*/", 15, "0123456789.", true, Typed("9") + std::vector{kEsc}, "", kKeyEsc},
      {"a 13th digit is not taken, the operator still is", "+-*/", 12, "0123456789.", true,
       Typed("1234567890123+"), "123456789012+", KeyCode{'+', 0}},
      {"digits already typed come back with the cursor after them", "+-*/45", 12, "0123456789.",
       true, Typed("6") + std::vector{kEnter}, "456", KeyCode{'=', 0}},
      {"cursor keys, up and down do nothing", "+-*/45", 12, "0123456789.", true,
       std::vector{kHome, kLeft, X(scan::kUp), X(scan::kDown), kDel} + Typed("6-"), "456-",
       KeyCode{'-', 0}},
      {"F1 ends the entry with its digits", "+-*/", 12, "0123456789.", true,
       Typed("45") + std::vector{X(scan::kF1)}, "45", FunctionKey(1)},
      {"outside calculator mode + is typing", "", 15, "", true, Typed("1+m") + std::vector{kEnter},
       "1+m", kKeyEnter},
  };
  for (const Case& c : cases) {
    con.insert = c.insert;
    for (const Step& s : c.keys) con.PushKey(s.ch, s.scan);
    EditResult r = EditLine(c.start, c.max, c.allowed, true);
    EXPECT_EQ(r.text, c.want) << c.what;
    EXPECT_EQ(r.end, c.end) << c.what;
    EXPECT_EQ(con.PendingEvents(), 0u) << c.what;
  }
}

TEST_F(EditLineTest, LineIsDrawnAtTheCursorAndDeletedCharactersBlanked) {
  SetWindow(10, 5, 60, 8);
  GotoXY(3, 2);  // screen column 12, row 6
  SetTextAttr(0x1F);
  con.PushText("abcd");
  con.PushKey(8, scan::kBackspace);
  con.PushKey(8, scan::kBackspace);
  con.PushKey(13, scan::kEnter);
  // The longest text shown is abcd in columns 12 to 15. The cell after it is read before the edit,
  // so that painting too far would be noticed.
  ScreenCell after = con.Buffer().Get(6, 16);
  con.insert = true;
  EditLine("", 20, "", true);
  // Two backspaces leave ab, and the cells that held c and d must be painted over with blanks.
  EXPECT_EQ(con.Buffer().RowText(6, 12, 15), "ab  ");
  // The blanks take the current text attribute as well, not only the letters.
  for (int col = 12; col <= 15; ++col) EXPECT_EQ(con.Buffer().Get(6, col).attr, 0x1F);
  EXPECT_EQ(con.Buffer().Get(6, 16), after);  // never painted beyond what was shown
  EXPECT_EQ(con.CursorCol(), 14);
  // the cursor stood after each character as it was typed
  ASSERT_GE(con.waits.size(), 4u);
  // The first wait comes before anything is typed, with the cursor on 12. Entry 1 therefore
  // follows a, on column 13, and entry 3 follows c, on column 15.
  EXPECT_EQ(con.waits[1].cursorCol, 13);
  EXPECT_EQ(con.waits[3].cursorCol, 15);
}

TEST_F(EditLineTest, MouseClicks) {
  // The line starts wherever the cursor stands, so abcd will cover columns 20 to 23.
  con.SetCursor(10, 20);
  con.insert = true;
  // a click left of the cursor moves it there; one right of it does not
  con.PushText("abcd");
  // Column 21 is the b, so X goes in before it and the cursor moves on to 22. The press on column
  // 30 is past the text and changes nothing, so Y follows X.
  con.PushMouse(10, 21, true);
  con.PushChar('X');
  con.PushMouse(10, 30, true);
  con.PushChar('Y');
  con.PushKey(13, scan::kEnter);
  EXPECT_EQ(EditLine("", 20, "", true).text, "aXYbcd");

  // The edit before this one moved the cursor, so it is put back to give the new line the same
  // start.
  con.SetCursor(10, 20);
  con.PushChar('a');
  // The right button acts like Esc even far from the line: the typed a is dropped and the text
  // comes back empty.
  con.PushMouse(3, 3, true, MouseButton::kRight);
  EditResult r = EditLine("", 20, "", true);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.end, kKeyEsc);

  con.SetCursor(10, 20);  // without the mouse flag the buttons are not read
  con.PushChar('a');
  con.PushMouse(3, 3, true, MouseButton::kRight);
  con.PushKey(13, scan::kEnter);
  // The press is passed over without ending the edit, so Enter ends it and the a is kept.
  EXPECT_EQ(EditLine("", 20, "", false).text, "a");
}

// Enter is the only key in each edit, so each call waits once. The waits add up over both calls,
// which makes entry 0 the insert edit and entry 1 the overwrite edit.
TEST_F(EditLineTest, CursorShapeFollowsTheInsertState) {
  con.insert = true;
  con.PushKey(13, scan::kEnter);
  EditLine("", 5, "", false);
  EXPECT_EQ(con.waits.at(0).shape, CursorShape::kBlock);
  con.insert = false;
  con.PushKey(13, scan::kEnter);
  EditLine("", 5, "", false);
  EXPECT_EQ(con.waits.at(1).shape, CursorShape::kUnderline);
}

}  // namespace
}  // namespace kvx
