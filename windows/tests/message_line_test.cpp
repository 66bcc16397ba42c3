/*
 * Checks the messages and status text shown on row 25, and the keys that words and clicks on that
 * row stand for. A message is gone again when ShowMessage returns, so the tests read it from the
 * console's record of each wait, which holds the row, its attributes and the cursor shape. Further
 * tests cover the tool hooks, which run while a message stays up, and the memory check, which
 * reports a failure as a message.
 */
#include "windows/message_line.h"

#include "window_test_console.h"
#include "windows/key_codes.h"
#include "windows/memory_budget.h"
#include "windows/memory_report.h"
#include "windows/status_line.h"

namespace kvx {
namespace {

using MessageLineTest = WindowTest;

TEST_F(MessageLineTest, TextCoversRowTwentyFiveWithOneBlankInFront) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string s79(79, 'a');
  // The row takes one blank and 79 characters, so the Z in place 80 is the first that must not
  // appear.
  const std::string s80 = std::string(79, 'b') + "Z";
  // The first text has 15 characters, which with the blank in front leaves 64 cells to pad.
  const Case cases[] = {
      {"Out of memory. ", " Out of memory. " + std::string(64, ' ')},
      {"", std::string(80, ' ')},
      {s79, " " + s79},                   // exactly fills the row, 80th cell included
      {s80, " " + s80.substr(0, 79)},     // the 80th character of the text has no room
      {s80 + "more", " " + s80.substr(0, 79)},
  };
  for (const Case& c : cases) {
    // Waits add up over the cases; clearing them makes entry 0 the message of this case.
    con.waits.clear();
    ShowMessage(c.text);
    ASSERT_EQ(con.waits.size(), 1u);
    EXPECT_EQ(con.waits[0].row25, c.shown) << c.text;
    // All 80 cells carry the message attribute, the padding included.
    EXPECT_EQ(con.waits[0].attrs, std::vector<uint8_t>(80, 0x4F)) << c.text;
  }
}

TEST_F(MessageLineTest, MonochromeMessageIsReverseVideo) {
  SetColorDisplay(false);
  ShowMessage("Out of memory. ");
  EXPECT_EQ(con.waits.at(0).attrs, std::vector<uint8_t>(80, 0x70));
}

TEST_F(MessageLineTest, EverythingComesBackAfterTheKey) {
  auto before = con.Buffer().Image();
  SetWindow(5, 5, 40, 10);
  // Column 3 and row 2 of a window that starts at 5, 5 are screen column 7 and row 6, the position
  // expected back below.
  GotoXY(3, 2);
  SetTextAttr(0x1E);
  con.SetCursorShape(CursorShape::kHidden);
  ShowMessage("Windowing error - please notify Corvanta. ");
  EXPECT_EQ(con.waits.at(0).shape, CursorShape::kUnderline);  // the normal cursor while it waits
  EXPECT_EQ(con.Buffer().Image(), before);
  EXPECT_EQ(CurrentWindow(), (WindowRect{5, 5, 40, 10}));
  EXPECT_EQ(TextAttr(), 0x1E);
  EXPECT_EQ(con.CursorRow(), 6);
  EXPECT_EQ(con.CursorCol(), 7);
  EXPECT_EQ(con.GetCursorShape(), CursorShape::kHidden);
  EXPECT_EQ(con.discards, 1);  // typed-ahead keys are thrown away before the wait
}

TEST_F(MessageLineTest, KeyThatEndsTheMessage) {
  struct Case {
    const char* what;
    // Queues the events of one case. It is a plain function pointer, so the lambdas capture
    // nothing and get the console as an argument.
    void (*push)(WindowTestConsole&);
    KeyCode want;
  };
  const Case cases[] = {
      {"letter upper-cased", [](WindowTestConsole& c) { c.PushChar('y'); }, KeyCode{'Y', 21}},
      {"digit as it is", [](WindowTestConsole& c) { c.PushChar('7'); }, KeyCode{'7', 8}},
      {"extended key", [](WindowTestConsole& c) { c.PushExtended(scan::kF1 + 2); }, FunctionKey(3)},
      {"right button", [](WindowTestConsole& c) { c.PushMouse(3, 3, true, MouseButton::kRight); },
       kKeyEsc},
      {"release passed over",
       [](WindowTestConsole& c) {
         c.PushMouse(3, 3, false);
         c.PushChar('n');
       },
       KeyCode{'N', 49}},
      {"left click off row 25", [](WindowTestConsole& c) { c.PushMouse(3, 3, true); }, kNoKey},
      // " Press F10 or Esc" : F10 stands in columns 8-10, Esc in 15-17
      {"click on F10", [](WindowTestConsole& c) { c.PushMouse(25, 9, true); }, FunctionKey(10)},
      {"click on Esc", [](WindowTestConsole& c) { c.PushMouse(25, 17, true); }, kKeyEsc},
      {"click on a blank", [](WindowTestConsole& c) { c.PushMouse(25, 11, true); }, kNoKey},
      {"click on a word naming no key", [](WindowTestConsole& c) { c.PushMouse(25, 3, true); },
       kNoKey},
  };
  for (const Case& c : cases) {
    c.push(con);
    EXPECT_EQ(ShowMessage("Press F10 or Esc"), c.want) << c.what;
    // Events passed over, such as the mouse release, have to be consumed too, or they would reach
    // the next case.
    EXPECT_EQ(con.PendingEvents(), 0u) << c.what;
  }
}

TEST(StatusWordTest, WordsGiveTheirKeys) {
  struct Case {
    const char* word;
    KeyCode want;
  };
  // A control key has the letter's place in the alphabet as its character, so Ctrl-O is 15. Only
  // F1 to F10 name function keys, and a single letter stands for itself in upper case. The literal
  // for Esc is split before Cancel because C is a hex digit and would otherwise be read as part of
  // the escape.
  const Case cases[] = {
      {"F10", FunctionKey(10)},
      {"f10\xF9Menu", FunctionKey(10)},  // cut at the bullet, upper-cased
      {"F1\xF9Help", FunctionKey(1)},
      {"F9", FunctionKey(9)},
      {"F0", kNoKey},
      {"F11", kNoKey},
      {"Ctrl-O\xF9Output", KeyCode{15, 24}},
      {"CTRL-", kNoKey},
      {"Esc\xF9" "Cancel", kKeyEsc},
      {"ESCAPE", kKeyEsc},
      {"y", KeyCode{'Y', 21}},
      {"\xF9Move", kNoKey},
      {"Save", kNoKey},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromStatusWord(c.word), c.want) << c.word;
}

TEST_F(MessageLineTest, ClickOnTheStatusLineReadsTheWholeWordAroundTheColumn) {
  ShowStatus("F1\xF9Help  F10\xF9Menu");
  // "  F1∙Help  F10∙Menu": F1∙Help covers columns 3 to 9, F10∙Menu 12 to 19
  EXPECT_EQ(KeyFromStatusClick(12), FunctionKey(10));
  // Columns 12 and 19 are the first and last cell of the word, so both ends must find all of it.
  EXPECT_EQ(KeyFromStatusClick(19), FunctionKey(10));
  EXPECT_EQ(KeyFromStatusClick(5), FunctionKey(1));
  EXPECT_EQ(KeyFromStatusClick(9), FunctionKey(1));
  // Column 10 is a blank between the words, and column 0 is not on the row.
  EXPECT_EQ(KeyFromStatusClick(10), kNoKey);
  EXPECT_EQ(KeyFromStatusClick(0), kNoKey);
}

TEST_F(MessageLineTest, StatusLineIsPaddedAfterLeadingBlanks) {
  struct Case {
    std::string text;
    std::string start;
  };
  // Leading blanks are brought up to two, not added to those already there, and one more follows
  // the text. An empty text therefore starts with three, and the rest of the row is blank in each
  // case.
  const Case cases[] = {
      {"F1\xF9Help", "  F1\xF9Help "},
      {" Ready", "  Ready "},
      {"  Two blanks", "  Two blanks "},
      {"", "   "},
  };
  for (const Case& c : cases) {
    ShowStatus(c.text);
    std::string row = con.Buffer().RowText(25);
    EXPECT_EQ(row.substr(0, c.start.size()), c.start) << c.text;
    EXPECT_EQ(row.substr(c.start.size()), std::string(80 - c.start.size(), ' ')) << c.text;
    EXPECT_EQ(con.Row25Attrs(), std::vector<uint8_t>(80, 0x7E));
  }
  SetColorDisplay(false);
  ShowStatus("x");
  EXPECT_EQ(con.Row25Attrs(), std::vector<uint8_t>(80, 0x70));
}

// Names of the hooks that ran, in order. It is global so that hooks without captures can reach it.
std::vector<std::string> g_tools;

TEST_F(MessageLineTest, ToolsKeepTheMessageUpUntilAnotherKey) {
  g_tools.clear();
  // The first hook gets the flag passed to ShowMessageWithTools; true is recorded as copy print.
  SetMessageToolHooks({[](bool flavour) { g_tools.push_back(flavour ? "copy print" : "copy"); },
                       [] { g_tools.push_back("print"); }, [] { g_tools.push_back("calculator"); },
                       [] { g_tools.push_back("calendar"); }});
  con.PushKey(15, 24);  // Ctrl-O
  con.PushKey(16, 25);  // Ctrl-P
  con.PushExtended(37);  // Alt-K
  con.PushExtended(32);  // Alt-D
  con.PushChar('q');
  EXPECT_EQ(ShowMessageWithTools("Payment is 1,363.29", true), (KeyCode{'Q', 16}));
  EXPECT_EQ(g_tools, (std::vector<std::string>{"copy print", "print", "calculator", "calendar"}));
  // Four tool keys and the closing q make five waits, and the message must be on the row at each
  // of them.
  EXPECT_EQ(con.waits.size(), 5u);
  for (const auto& w : con.waits) EXPECT_EQ(w.row25.substr(0, 20), " Payment is 1,363.29");

  // This also takes the hooks out again, so that later tests do not run them.
  SetMessageToolHooks({});
  con.waits.clear();
  con.PushKey(15, 24);
  con.PushKey(13, 28);
  EXPECT_EQ(ShowMessageWithTools("x", false), kKeyEnter);
  EXPECT_EQ(con.waits.size(), 2u);  // an empty hook leaves the message up
}

TEST_F(MessageLineTest, MemoryReportAndTheCommonMemoryCheck) {
  ScopedFreeMemory budget(5000);
  EXPECT_EQ(MemoryReportText(), "Available memory: 5000   Largest single chunk: 5000");
  ShowMemoryReport();
  EXPECT_EQ(con.waits.at(0).row25.substr(0, 52), " Available memory: 5000   Largest single chunk: 5000");
  EXPECT_TRUE(ReserveOrReport(3000));
  // A reservation that succeeds shows no message, so the report above is still the only wait.
  EXPECT_EQ(con.waits.size(), 1u);
  // Only 2000 of the 5000 are left, so a second 3000 is refused with a message and takes nothing
  // from the budget.
  EXPECT_FALSE(ReserveOrReport(3000));
  EXPECT_EQ(con.waits.at(1).row25.substr(0, 17), " Out of memory.  ");
  EXPECT_EQ(FreeMemory(), 2000u);
  // Gives back the one reservation that succeeded.
  ReleaseMemory(3000);
}

}  // namespace
}  // namespace kvx
