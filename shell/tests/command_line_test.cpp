#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

TEST(CommandLine, WordsGiveTheirSwitches) {
  struct Case {
    std::vector<std::string> words;
    bool popup;
    char letter;
    bool hasPath;
    std::string path;
    bool mono, noSnow;
  };
  const Case cases[] = {
      {{}, false, 0, false, "", false, false},
      {{"COLOR"}, false, 0, false, "", false, false},   // the display word is no "M" ...
      {{"mono"}, false, 0, false, "", false, false},    // ... in either case
      {{"COLOR", "M"}, false, 0, false, "", true, false},
      {{"@"}, true, 0, false, "", false, false},        // "@" last: the letter stays
      {{"@q"}, true, 'Q', false, "", false, false},
      {{"@", "E"}, true, 0, false, "", false, true},    // the blank after "@" goes with it
      {{"@7", "m"}, true, 0, false, "", true, false},
      {{"=/Data/Kalvix"}, false, 0, true, "/Data/Kalvix", false, false},  // case kept
      // The path runs to the first blank; letters in it are not switches, and the words
      // around it still are.
      {{"=/home/Me@Work/Emma", "@x", "e"}, true, 'X', true, "/home/Me@Work/Emma", false, true},
      {{"M", "="}, false, 0, true, "", true, false},
  };
  for (const Case& c : cases) {
    const CommandLine cl = ParseCommandLine(c.words);
    std::string words;
    for (const std::string& w : c.words) words += w + " ";
    EXPECT_EQ(cl.popup, c.popup) << words;
    EXPECT_EQ(cl.popupLetter, c.letter) << words;
    EXPECT_EQ(cl.hasPath, c.hasPath) << words;
    EXPECT_EQ(cl.path, c.path) << words;
    EXPECT_EQ(cl.forceMono, c.mono) << words;
    EXPECT_EQ(cl.noSnow, c.noSnow) << words;
  }
}

// Longer than a setting holds, the support path is still taken whole for the run.
TEST(CommandLine, PathRunsAsFarAsTheSystemTakes) {
  const std::string longPath = "/" + std::string(100, 'a');
  EXPECT_EQ(ParseCommandLine({"=" + longPath}).path, longPath);
  const CommandLine cl = ParseCommandLine({"=/" + std::string(kMaxCommandPath + 10, 'a')});
  EXPECT_EQ(cl.path.size(), kMaxCommandPath);
  EXPECT_FALSE(cl.forceMono);
}

}  // namespace
}  // namespace kvx
