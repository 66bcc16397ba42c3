// The shipped HELP.% against the program that reads it: every field's topic and every
// topic the other screens, dialogs and tools open lands on the header written for it,
// every link on its own header, and every page opens and scrolls to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "help/context_topic.h"
#include "help/find_topic.h"
#include "help/help_file.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "help_fixture.h"
#include "windows/key_codes.h"
#include "text/text_format.h"
#include "windows/window_stack.h"

namespace kvx {
namespace {

HelpFile Built() {
  std::ifstream in(KVX_HELP_FILE, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HelpFile f;
  EXPECT_EQ(ParseHelpFile(bytes, &f), HelpLoad::kOk);
  return f;
}

void ExpectLandsOnItself(const HelpFile& f, std::string_view topic) {
  const TopicPlace p = FindTopic(f, topic, -1);
  ASSERT_TRUE(p.Found()) << topic;
  EXPECT_EQ(f.headers[static_cast<size_t>(p.topic)].Bare(), UpperCase(topic)) << topic;
}

TEST(BuiltHelp, EveryFieldOpensTheTopicWrittenForIt) {
  const HelpFile f = Built();
  for (ColumnId c = 1; c <= 118; ++c) ExpectLandsOnItself(f, ContextTopic(c, false));
  ExpectLandsOnItself(f, ContextTopic(1, true));
  EXPECT_EQ(ContextTopic(1, true), "Extra Rates");
  EXPECT_EQ(ContextTopic(58, false), "Points and APR");
  EXPECT_EQ(ContextTopic(118, false), "The Amortization Screen");
}

TEST(BuiltHelp, EveryTopicOpenedByNameLandsOnItsHeader) {
  const HelpFile f = Built();
  const char* const topics[] = {
      "INDEX", "Getting started", "About", "Year", "Default", "Month in which", "Interest on",
      "Basis days", "First interest", "Interest paid", "Stated balloon", "Exact Summations",
      "Rule of 78", "Output options", "Global merge", "Global output", "Global table",
      "word processor", "Using the Pop-up Calculator", "Using the Pop-up Calendar",
      "Actuarial computations", "Life expectancy", "Life expectancy computation",
      "What the letter codes mean", "Constant dollars", "Constant dollars date",
      "Printing and PORTS.%", "Worked examples", "Calculation scripts", "Sample scripts",
      "Script logs", "Keys on the worksheets"};
  for (const char* t : topics) ExpectLandsOnItself(f, t);
  EXPECT_EQ(f.headers.front().Bare(), "INDEX");
}

TEST(BuiltHelp, EveryLinkLandsOnTheHeaderOfItsName) {
  const HelpFile f = Built();
  HelpPage page(f);
  int links = 0;
  for (int h = 0; h < static_cast<int>(f.headers.size()); ++h) {
    if (!f.headers[static_cast<size_t>(h)].IsPage()) continue;
    page.Open(h);
    for (int i = 0; i < page.Count(); ++i) {
      // Runs between link switches are links (the closing switch of a link that ends its
      // line is not kept).
      const std::string line = page.Visible(i);
      bool inLink = false;
      std::string text;
      for (char c : line + '\x01') {
        if (c != '\x01') {
          if (inLink) text.push_back(c);
          continue;
        }
        if (inLink) {
          ExpectLandsOnItself(f, text);
          ++links;
          text.clear();
        }
        inLink = !inLink;
      }
    }
  }
  EXPECT_GT(links, 100);
}

TEST(BuiltHelp, EveryPageOpensWithoutAMessageAndReachesItsEnd) {
  const HelpFile f = Built();
  test::ShotConsole con;
  Console* previous = InstallConsole(&con);
  con.SetMouse(false);
  ResetWindowStack();
  ForgetHelpFile();
  const HelpLook look;
  HelpPage page(f);
  for (const HelpHeader& h : f.headers) {
    if (!h.IsPage() || h.name == kEndOfFileHeader) continue;
    page.Open(static_cast<int>(&h - f.headers.data()));
    const int lines = page.Count();
    ASSERT_GT(lines, 0) << h.name;
    con.shots.clear();
    con.PushKey(0, scan::kCtrlPgDn);
    con.PushKey(27, scan::kEsc);
    const HelpOutcome out = ShowHelp(KVX_HELP_FILE, "Kalvix Help", "", std::string(h.Bare()), look, {5, 6, 76, 21});
    ASSERT_EQ(out.kind, HelpOutcome::Kind::kClosed) << h.name;
    ASSERT_EQ(con.shots.size(), 2u) << h.name;
    // The page's first line heads the window, and its last line is on screen at the end.
    std::string last = page.Visible(lines - 1);
    std::string shown;
    for (char c : last)
      if (c < 1 || c > 3) shown.push_back(c);
    const int row = lines >= 16 ? 21 : 5 + lines;
    EXPECT_EQ(con.shots[1].RowText(row, 5, 4 + static_cast<int>(shown.size())), shown) << h.name;
  }
  ResetWindowStack();
  InstallConsole(previous);
}

}  // namespace
}  // namespace kvx
