/*
 * Checks that a recognised display word decides first, then what the terminal is known to support,
 * and that the user is asked when neither settles it.
 */
#include "shell/display_detect.h"

#include <gtest/gtest.h>

#include "console/headless_console.h"

namespace kvx {
namespace {

TEST(DisplayDetect, WordThenTerminalThenQuestion) {
  struct Case { const char* word; bool known, color; DisplayAnswer want; };
  const Case cases[] = {
      {"color", true, false, DisplayAnswer::kColor},   // the word wins over the terminal
      {"MONO", true, true, DisplayAnswer::kMono},
      {"", true, true, DisplayAnswer::kColor},
      {"", true, false, DisplayAnswer::kMono},
      {"colour", false, true, DisplayAnswer::kAsk},    // not the word: the terminal cannot tell
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideDisplay(c.word, c.known, c.color), c.want) << c.word;
}

TEST(DisplayDetect, QuestionIgnoresOtherKeys) {
  HeadlessConsole console;
  Console* old = InstallConsole(&console);
  // The x, q and blank are passed over before n answers no.
  console.PushText("xq n");
  EXPECT_FALSE(AskColorDisplay());
  console.PushText("Y");
  EXPECT_TRUE(AskColorDisplay());
  // Must run before the local console is destroyed, or the installed pointer would dangle.
  InstallConsole(old);
}

}  // namespace
}  // namespace kvx
