// The screen in any locale and with NO_COLOR: frames from the terminal's alternate
// character set where the locale is not UTF-8, and a monochrome look with no colour codes
// at all when NO_COLOR asks for it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "kalvix_session.h"

namespace kvx {
namespace {

// Starts kalvix on the start screen with the environment changes, keeping every byte.
void StartWith(TerminalSession& t, const TempWorkDir& dir, const std::string& term,
               std::vector<std::pair<std::string, std::string>> env) {
  TerminalOptions o;
  o.term = term;
  o.env = std::move(env);
  t.KeepBytes();
  std::string error;
  ASSERT_TRUE(StartKalvix(t, o, dir.Path(), "2026-03-01", &error)) << error;
}

TEST(TerminalLocale, ACLocaleOnAVt100DrawsTheFrameFromTheAlternateSet) {
  TempWorkDir dir;
  TerminalSession t;
  StartWith(t, dir, "vt100", {{"LC_ALL", "C"}, {"LANG", "C"}});
  const std::string& bytes = t.Received();
  // vt100 names the line-drawing set G1 (enacs) and shifts to it with SO (smacs).
  EXPECT_NE(bytes.find("\x1b)0"), std::string::npos) << "the line-drawing set";
  EXPECT_NE(bytes.find("\x0elq"), std::string::npos) << "the menu box's corner and its line";
  EXPECT_NE(bytes.find("\x0eqk"), std::string::npos);
  for (const char* utf8Box : {"\xe2\x94", "\xe2\x95"}) EXPECT_EQ(bytes.find(utf8Box), std::string::npos);
  // libvterm shows the alternate set as the box glyphs.
  bool corner = false;
  for (const std::string& row : t.ScreenText())
    corner = corner || row.find("\xe2\x94\x8c") != std::string::npos || row.find("\xe2\x95\x94") != std::string::npos;
  EXPECT_TRUE(corner);
}

TEST(TerminalLocale, NoColorSendsNoColourCodesUnlessColorIsGiven) {
  // An SGR sequence with a colour parameter: 30-49 or 90-107, or 38/48 forms.
  const std::regex colour("\x1b\\[([0-9;]*;)?(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;[0-9;]*)?m");
  for (const char* term : {"xterm-256color", "xterm"}) {
    SCOPED_TRACE(term);
    TempWorkDir dir;
    TerminalSession t;
    TerminalOptions o;
    o.term = term;
    o.env = {{"NO_COLOR", "1"}, {"KALVIX_FRAME_MARK", "1"}, {"KALVIX_TODAY", "2026-03-01"}};
    o.workDir = dir.Path();
    t.KeepBytes();
    std::string error;
    ASSERT_TRUE(t.Start({ProgramPath()}, o, &error)) << error;
    ASSERT_TRUE(t.WaitUntil([&] {
      for (const std::string& row : t.ScreenText())
        if (row.find("Kalvix Main Menu") != std::string::npos) return true;
      return false;
    }));
    t.Settle();
    EXPECT_FALSE(std::regex_search(t.Received(), colour));
    EXPECT_EQ(t.Cell(1, 1).fg, -1);
  }
  TempWorkDir dir;
  TerminalSession t;
  StartWith(t, dir, "xterm-256color", {{"NO_COLOR", "1"}});  // StartKalvix gives COLOR first
  EXPECT_TRUE(std::regex_search(t.Received(), colour));
}

}  // namespace
}  // namespace kvx
